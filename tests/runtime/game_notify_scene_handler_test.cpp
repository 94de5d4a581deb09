#include "runtime/game_notify_scene_handler.h"

#include <gmock/gmock.h>

#include <string>

#include "support/log_capture.h"

namespace cvn::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class SceneHandler : public testing::Test {
 protected:
  std::string ActiveScenes() const {
    return std::string(table_.IsActive("battle") ? "battle" : "") +
           (table_.IsActive("menu") ? "menu" : "");
  }

  SceneTable table_{{"battle", "menu"}};
  GameNotifySceneHandler handler_{table_, {{"battle", 0}, {"menu", 5}}};
  LogCapture log_{kInfo};
};

TEST_F(SceneHandler, KeepsExactlyOneSceneActive) {
  EXPECT_TRUE(handler_.OnNotify(R"({"sceneType":0})"));
  EXPECT_EQ(ActiveScenes(), "battle");
  EXPECT_TRUE(handler_.OnNotify(R"({"other":[],"sceneType":5})"));
  EXPECT_TRUE(handler_.OnNotify(R"({"sceneType":5})"));
  EXPECT_EQ(ActiveScenes(), "menu");
  EXPECT_THAT(log_.lines(),
              ElementsAre(R"([INFO ][GameNotifySceneHandler] 切换到场景 id=0, name="battle")",
                          R"([INFO ][GameNotifySceneHandler] 切换到场景 id=5, name="menu")"));
}

TEST_F(SceneHandler, ABadNotificationChangesNothing) {
  const struct {
    std::string json;
    const char* error;
  } kCases[] = {
      {R"({"sceneType":7})", "未知的 sceneType=7（"},
      {R"({"sceneType":-1})", "未知的 sceneType=-1（"},
      {R"({"sceneType":0.0})", "缺少或非法"},
      {R"({"sceneType":"0"})", "缺少或非法"},
      {R"({"scenetype":0})", "缺少或非法"},
      {"0", "缺少或非法"},
      {std::string(200'000, '[') + std::string(200'000, ']'), "缺少或非法"},
      {R"({"sceneType":0} x)", "JSON 解析失败：[json"},
      {R"({"sceneType":1e999})", "JSON 解析失败：[json"},
      {"{\"sceneType\":0,\"\xFF\":0}", "JSON 解析失败：[json"},
  };
  ASSERT_TRUE(handler_.OnNotify(R"({"sceneType":5})"));
  for (const auto& [json, error] : kCases) {
    SCOPED_TRACE(json.substr(0, 40));
    log_.Take();
    EXPECT_FALSE(handler_.OnNotify(json));
    EXPECT_THAT(log_.lines(), ElementsAre(HasSubstr(error)));
    EXPECT_EQ(ActiveScenes(), "menu");
  }
}

TEST_F(SceneHandler, ReplaysOnlyASceneThatIsStillDeclared) {
  EXPECT_FALSE(handler_.ReplayLastScene(GameNotifySceneHandler::kNoScene));
  EXPECT_FALSE(handler_.ReplayLastScene(7));
  EXPECT_EQ(ActiveScenes(), "");
  EXPECT_TRUE(handler_.ReplayLastScene(0));
  EXPECT_EQ(ActiveScenes(), "battle");
}

}  // namespace
}  // namespace cvn::test
