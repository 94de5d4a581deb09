/*
 * Turns the macros and cycle groups of a TOML table into maps keyed by id, and serves both the
 * file's root and a single action set. Entries are taken in file order, and one that fails a check
 * is skipped while the rest go on. The set's parser writes into maps that may already hold
 * entries, so global definitions must be in `bindings` before the set's own are read, or the set's
 * could not replace them.
 */
#include "config/definitions.h"

#include <utility>

#include "config/config_log.h"
#include "config/config_value_access.h"
#include "config/radial_menu_sections.h"

namespace cvn::config {
namespace {

constexpr std::size_t kMinCycleItems = 2;

// The two differ only in what they log.
enum class Scope { kGlobal, kSet };

void AddMacro(const toml::table& entry, Scope scope, MacroTable& macros) {
  const std::string id = GetConfigString(entry, "id");
  if (id.empty()) {
    Log(kError, kTag, "[[macros]] 缺少 id 字段，跳过");
    return;
  }
  // A null result alone counts as missing. An empty string passes and is stored as the macro's
  // text.
  const std::string* text = FindString(entry, "action");
  if (!text) {
    Log(kError, kTag, "[[macros]] \"%s\" 缺少 action 字段，跳过", id.c_str());
    return;
  }
  if (scope == Scope::kGlobal) {
    Log(kDebug, kTag, "全局宏: id=%s, action=\"%s\"", id.c_str(), text->c_str());
  } else {
    Log(kDebug, kTag, "预定义宏: id=%s, action=\"%s\"", id.c_str(), text->c_str());
  }
  // Assignment rather than insert() lets a later definition replace an earlier one. A skipped
  // entry has returned before this point, so it leaves an older macro of the same id as it was.
  macros[id] = *text;
}

void AddCycleGroup(const toml::table& entry, Scope scope, ById<CycleGroupConfig>& groups) {
  const std::string id = GetConfigString(entry, "id");
  if (id.empty()) {
    Log(kError, kTag, "[[cycle_groups]] 缺少 id 字段，跳过");
    return;
  }
  const toml::array* items = FindArray(entry, "items");
  if (!items) {
    Log(kError, kTag, "循环组 \"%s\" 缺少 items 数组", id.c_str());
    return;
  }
  CycleGroupConfig group{id, GetNameOrId(entry, id), StringsIn(*items)};
  // Counts what StringsIn returned, not the raw array. With one item left, a step forward or back
  // would land on the same item.
  if (group.items.size() < kMinCycleItems) {
    Log(kWarn, kTag, "循环组 \"%s\" items 少于 2 个，循环无意义，跳过", id.c_str());
    return;
  }
  // The struct's own default is passed as the fallback, so a group without `wrap` keeps it.
  group.wrap = GetConfigBool(entry, "wrap", group.wrap);
  if (scope == Scope::kGlobal) {
    Log(kDebug, kTag, "全局循环组: id=%s, name=%s (%zu 项)", id.c_str(), group.name.c_str(),
        group.items.size());
  } else {
    Log(kInfo, kTag, "解析循环组: id=%s, name=%s (%zu 项, wrap=%d)", id.c_str(), group.name.c_str(),
        group.items.size(), group.wrap);
  }
  groups[id] = std::move(group);
}

void ParseMacros(const toml::table& owner, Scope scope, MacroTable& macros) {
  const toml::array* section = FindArray(owner, "macros");
  if (!section) return;
  for (const toml::node& element : *section) {
    if (const toml::table* entry = element.as_table()) {
      AddMacro(*entry, scope, macros);
    } else if (scope == Scope::kSet) {
      Log(kWarn, kTag, "[[macros]] 项不是表，跳过");
    }
  }
  // Logged for the global scope, where the map started empty. In a set, the size would also count
  // entries that were there before.
  if (scope == Scope::kGlobal) {
    Log(kInfo, kTag, "解析全局 [[macros]] 完成: %zu 个宏", macros.size());
  }
}

void ParseCycleGroups(const toml::table& owner, Scope scope, ById<CycleGroupConfig>& groups) {
  const toml::array* section = FindArray(owner, "cycle_groups");
  if (!section) return;
  for (const toml::node& element : *section) {
    if (const toml::table* entry = element.as_table()) {
      AddCycleGroup(*entry, scope, groups);
    } else if (scope == Scope::kSet) {
      Log(kWarn, kTag, "[[cycle_groups]] 项不是表，跳过");
    }
  }
  if (scope == Scope::kGlobal) {
    Log(kInfo, kTag, "解析全局 [[cycle_groups]] 完成: %zu 个循环组", groups.size());
  }
}

}  // namespace

GlobalDefinitions ParseGlobalDefinitions(const toml::table& root) {
  GlobalDefinitions globals;
  ParseMacros(root, Scope::kGlobal, globals.macros);
  ParseCycleGroups(root, Scope::kGlobal, globals.cycle_groups);
  globals.radial_menus = ParseGlobalRadialMenus(root);
  return globals;
}

void ParseSetDefinitions(const toml::table& set, ActionSetBindings& bindings) {
  ParseMacros(set, Scope::kSet, bindings.macros);
  ParseCycleGroups(set, Scope::kSet, bindings.cycle_groups);
}

}  // namespace cvn::config
