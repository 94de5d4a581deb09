#include <regex>
#include <string>
#include <vector>

#include "system/mapping_fixture.h"

namespace cvn::test {
namespace {

using testing::ElementsAre;

TEST(MappingApiBeforeInit, EveryExportRefuses) {
  WineHost host;
  host.ForwardLog();
  host.Call<void>("CvnSetLogLevel", 1);
  const auto expect_refusal = [&](const char* name, const std::string& what, auto failure) {
    EXPECT_EQ(host.Call<decltype(failure)>(name, "text"), failure) << name;
    EXPECT_THAT(host.Take(WineHost::kLog),
                ElementsAre("[ERROR][CvnExports] 未初始化，无法" + what));
  };
  expect_refusal("CvnShutdown", "销毁", false);
  expect_refusal("CvnLoadConfig", "加载配置", false);
  expect_refusal("CvnGetActiveConfig", "获取配置路径", std::string());
  expect_refusal("CvnIsConfigLoaded", "查询配置状态", false);
  expect_refusal("CvnGetDeviceCount", "获取设备数量", -1);
  expect_refusal("CvnGetDeviceList", "获取设备列表", std::string("[]"));
  expect_refusal("CvnSetActiveDeviceByType", "设置活跃设备", false);
  expect_refusal("CvnSetActiveDeviceById", "设置活跃设备", false);
  expect_refusal("CvnGetActiveDevice", "获取活跃设备", std::string("{}"));
  expect_refusal("CvnSetTargetProcess", "设置目标进程", false);
  expect_refusal("CvnGetTargetProcess", "获取目标进程", 0U);
  expect_refusal("CvnStart", "启动映射", false);
  expect_refusal("CvnStop", "停止映射", false);
  expect_refusal("CvnPause", "暂停映射", false);
  expect_refusal("CvnResume", "恢复映射", false);
  expect_refusal("CvnGetState", "获取状态", -1);
  expect_refusal("CvnOnSceneNotify", "处理场景通知", false);
}

class MappingApi : public MappingFixture {
 protected:
  // The call has to fail, with a last line that begins with `line`.
  template <typename... Arguments>
  void ExpectFailure(const std::string& line, const char* name, const Arguments&... arguments) {
    host_.Call<void>("CvnSetLogLevel", 2);
    host_.Take(WineHost::kLog);
    EXPECT_FALSE(host_.Call(name, arguments...)) << name;
    const std::vector<std::string> lines = host_.Take(WineHost::kLog);
    EXPECT_THAT(lines.empty() ? "" : lines.back(), testing::StartsWith(line)) << name;
  }

  const std::string core_error_ = "[ERROR][CorvaneCore] ";
};

TEST_F(MappingApi, BadArgumentsAreRefused) {
  const std::string huge(100'000, 'x');
  ExpectFailure(core_error_ + "配置文件路径为空", "CvnLoadConfig", nullptr);
  ExpectFailure(core_error_ + "配置文件路径为空", "CvnLoadConfig", "");
  ExpectFailure(core_error_ + "配置文件不存在: C:\\", "CvnLoadConfig", "C:\\");
  ExpectFailure(core_error_ + "配置文件不存在: \xFF%s%n", "CvnLoadConfig", "\xFF%s%n");
  ExpectFailure(core_error_ + "配置文件不存在: xxx", "CvnLoadConfig", huge);
  ExpectFailure(core_error_ + "配置加载失败: Z:", "CvnLoadConfig", WindowsPath(file_.path()));
  ExpectFailure(core_error_ + "设置活跃设备失败: device_type 为空", "CvnSetActiveDeviceByType",
                nullptr);
  ExpectFailure(core_error_ + "设置活跃设备失败: stable_id 为空", "CvnSetActiveDeviceById", "");
  ExpectFailure(core_error_ + "按类型设置活跃设备失败: \"\xFF\"", "CvnSetActiveDeviceByType",
                "\xFF");
  ExpectFailure(core_error_ + "按 ID 设置活跃设备失败: \"xxx", "CvnSetActiveDeviceById", huge);
  ExpectFailure("[ERROR][CvnExports] CvnOnSceneNotify: 参数为空", "CvnOnSceneNotify", nullptr);
  ExpectFailure(core_error_ + "场景通知 JSON 为空", "CvnOnSceneNotify", "");
  ExpectFailure("[ERROR][CvnExports] CvnExtractRedBox: 场景模块未启用", "CvnExtractRedBox");
  ExpectFailure("[ERROR][CvnExports] CvnExtractRoi: 场景模块未启用", "CvnExtractRoi");
  host_.Call<void>("CvnFreeBuffer", nullptr);
  EXPECT_FALSE(host_.Call("CvnIsConfigLoaded"));
}

TEST_F(MappingApi, CallsOutOfTurnAreRefused) {
  ExpectFailure("[ERROR][CvnExports] 重复调用 CvnInit", "CvnInit");
  ExpectFailure(core_error_ + "映射未在运行中", "CvnStop");
  ExpectFailure(core_error_ + "映射未在运行中，无法暂停", "CvnPause");
  ExpectFailure(core_error_ + "映射未在运行中，无法恢复", "CvnResume");
  ExpectFailure("[WARN ][MappingRuntime] GameNotifySceneHandler 未就绪", "CvnOnSceneNotify", "{}");
  ExpectFailure(core_error_ + "启动失败：未加载配置", "CvnStart");

  ASSERT_TRUE(Load(SouthHolds("W")));
  EXPECT_EQ(host_.Call<std::string>("CvnGetActiveConfig"), WindowsPath(file_.path()));
  ExpectFailure(core_error_ + "启动失败：未设置目标进程", "CvnStart");

  // The id is kept without a window, and a later start finds that.
  const std::uint32_t pid = host_.ProcessId();
  host_.CloseWindow();
  ExpectFailure(core_error_ + "未找到 PID=", "CvnSetTargetProcess", pid);
  EXPECT_EQ(host_.Call<std::uint32_t>("CvnGetTargetProcess"), pid);
  ExpectFailure(core_error_ + "启动失败：未找到 PID=", "CvnStart");
  host_.OpenWindow();
  ASSERT_TRUE(host_.Call("CvnStart"));
  EXPECT_EQ(State(), kCvnPaused) << "no pad has been chosen";
  ExpectFailure(core_error_ + "映射已在运行中，请勿重复启动", "CvnStart");

  ASSERT_TRUE(host_.Call("CvnShutdown"));
  ASSERT_TRUE(host_.Call("CvnInit"));
  EXPECT_EQ(State(), kCvnStopped);
  EXPECT_FALSE(host_.Call("CvnIsConfigLoaded"));
}

TEST_F(MappingApi, OperationsReportOnTheLock) {
  // The lines of one user of the lock so far, with N for every number.
  std::vector<std::string> log;
  const auto lines_of = [&](const std::string& user) {
    for (const std::string& line : host_.Take(WineHost::kLog)) log.push_back(line);
    const std::string prefix = "[DEBUG][MappingRuntime] " + user + ": ";
    std::vector<std::string> lines;
    for (const std::string& line : log) {
      if (!line.starts_with(prefix)) continue;
      lines.push_back(std::regex_replace(line.substr(prefix.size()), std::regex("[0-9]+"), "N"));
    }
    return lines;
  };
  const char* const asking = "等待 mutex_ (tick=N)";
  const char* const acquired_at = "已获取 mutex_ (等待了 N ms, tick=N)";
  const char* const releasing = "释放 mutex_ (持有了 N ms)";

  ASSERT_TRUE(Load(SouthHolds("W")));
  EXPECT_THAT(lines_of("LoadConfig"),
              ElementsAre(asking, "已获取 mutex_ (等待了 N ms)", releasing));
  EXPECT_FALSE(host_.Call("CvnSetActiveDeviceByType", "PS"));
  EXPECT_THAT(lines_of("SetActiveDeviceByType"), ElementsAre(asking, acquired_at));
  EXPECT_FALSE(host_.Call("CvnSetActiveDeviceById", "nothing"));
  EXPECT_THAT(lines_of("SetActiveDeviceById"), ElementsAre(asking, acquired_at, releasing));
  Start();
  EXPECT_THAT(lines_of("BuildEngine"),
              ElementsAre(asking, acquired_at, "释放 mutex_ (持有了 N ms, tick=N)"));
}

}  // namespace
}  // namespace cvn::test
