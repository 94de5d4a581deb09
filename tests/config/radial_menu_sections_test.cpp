#include "config/load.h"

namespace cvn::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

std::string Items(int count, const std::string& further = "") {
  std::string items = "items = [";
  for (int i = 0; i < count; ++i) items += "{ label = 'l', action = 'A' }, ";
  return items + further + "]";
}

Loaded LoadGlobalMenu(const std::string& keys) {
  return Load("radial_menus = [{ id = 'm', " + keys + " }]\n" + R"(
    [[action_sets]]
    name = "S"
    buttons = [{ source = "RB", activators = [{ action = "radial_menu:m" }] }])");
}

Loaded LoadSetMenu(const std::string& keys) { return LoadSet("radial_menus = [{ " + keys + " }]"); }

TEST(RadialMenus, SettingsAreReadAndClamped) {
  const std::string keys =
      "name = 'N', trigger = 'L3', stick = 'left', deadzone = 2, center_threshold = 0.5, hold_time = -1, size = 0.05, position = 'top', opacity = 1.4, " +
      Items(2);
  const auto menu = [](const char* id, const char* trigger) {
    return ElementsAre(FieldsAre(true, id, "N", trigger, "left", 2, 0.5F, -1, 0.1F, "top", 1,
                                 ElementsAre(FieldsAre("l", "A"), FieldsAre("l", "A"))));
  };
  const Loaded global = LoadGlobalMenu(keys);
  EXPECT_THAT(global.bindings().radial_menus, menu("m", "RB"));
  EXPECT_THAT(global.lines, IsEmpty());

  const Loaded own = LoadSetMenu(keys);
  EXPECT_THAT(own.bindings().radial_menus, menu("", "L3"));
  EXPECT_THAT(own.lines,
              ElementsAre("W 径向菜单 trigger=L3 size=0.05 小于最小值 0.1，已修正为 0.1"));

  EXPECT_EQ(LoadSetMenu("size = inf, " + Items(2)).bindings().radial_menus.at(0).size, 0.75F);
  EXPECT_EQ(LoadSetMenu("size = nan, " + Items(2)).bindings().radial_menus.at(0).size, 1.0F / 3);
}

TEST(RadialMenus, HaveTwoToTwelveItems) {
  const std::string unbound =
      R"(W 操作集 "S" 按键 "RB" 引用的径向菜单 "m" 未在全局 [[radial_menus]] 中定义，该 radial_menu action 将被置为无效，跳过该引用)";
  const std::string no_action = "W 径向菜单 trigger=LT items[1] action 为空或 None，跳过";
  const struct {
    std::string items;
    std::size_t kept;
    Lines global_lines;
    Lines set_lines;
  } cases[] = {
      {Items(0), 0, {R"(W 径向菜单 "m" items 为空，不启用)", unbound}, {}},
      {Items(0, "1"), 0, {R"(W 径向菜单 "m" items 只有 0 个，至少需要 2 个，不启用)", unbound}, {}},
      {Items(1, "{}, { action = 'NONE' }"),
       0,
       {R"(W 径向菜单 "m" items 只有 1 个，至少需要 2 个，不启用)", unbound},
       {no_action, no_action,
        "W 径向菜单 trigger=LT items 只有 1 个，至少需要 2 个才有选择意义，不启用"}},
      {Items(12), 12, {}, {}},
      {Items(12, "1"),
       12,
       {R"(W 径向菜单 "m" items 超过 12 个，多余的将被忽略)"},
       {"W 径向菜单 trigger=LT items 超过 12 个，多余的将被忽略"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.items);
    const Loaded global = LoadGlobalMenu(c.items);
    const Loaded own = LoadSetMenu(c.items);
    EXPECT_EQ(global.lines, c.global_lines);
    EXPECT_EQ(own.lines, c.set_lines);
    EXPECT_EQ(Describe(global.bindings().buttons), c.kept ? "RB=menu:m" : "RB=-");
    for (const Loaded* loaded : {&global, &own}) {
      const auto& menus = loaded->bindings().radial_menus;
      EXPECT_EQ(menus.empty() ? 0 : menus[0].items.size(), c.kept);
    }
  }
}

TEST(RadialMenus, AGlobalMenuIsCopiedOnceForEachButton) {
  const Loaded loaded = Load("radial_menus = [{}, { id = 'm', " + Items(2) + " }]\n" + R"(
    [[action_sets]]
    left_trigger.activators = [{ action = "radial_menu:m" }]
    buttons = [
      { source = "lb", activators = [{ action = "radial_menu:m" }, { action = "radial_menu:m" }] },
      { source = "RB", activators = [{ action = "radial_menu:m" }] }])");
  const auto on = [](const char* trigger) {
    return testing::Field(&RadialMenuConfig::trigger, trigger);
  };
  EXPECT_THAT(loaded.bindings().radial_menus, ElementsAre(on("lb"), on("RB")));
  EXPECT_THAT(loaded.lines, ElementsAre("E [[radial_menus]] 缺少 id 字段，跳过"));
}

TEST(RadialMenus, TheFirstUsableMenuOnATriggerStays) {
  const Loaded loaded =
      LoadSet("radial_menus = [{}, { trigger = 'lt', " + Items(2) + " }, { " + Items(3) + " }]");
  ASSERT_THAT(loaded.bindings().radial_menus, SizeIs(1));
  EXPECT_EQ(loaded.bindings().radial_menus[0].trigger, "lt");
  EXPECT_THAT(loaded.lines, ElementsAre(StartsWith("W 径向菜单 trigger=LT 重复定义")));
}

TEST(RadialMenus, TheOlderSingleTableCountsOnlyWithoutTheList) {
  const std::string single = "radial_menu = { " + Items(2) + " }\n";
  EXPECT_THAT(LoadSet(single + "radial_menus = []").bindings().radial_menus, SizeIs(1));
  EXPECT_THAT(LoadSet(single + "radial_menus = [{}]").bindings().radial_menus, IsEmpty());
}

}  // namespace
}  // namespace cvn::test
