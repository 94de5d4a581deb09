/*
 * Estimates in bytes what copies and macro expansions will take, and adds it to one running total.
 * Each payment reports whether the total is still within the limit, so a caller has to pay before
 * it makes the copy. The sums are approximations built from object sizes and text lengths.
 */
#include "config/load_budget.h"

#include "config/action_parser.h"

namespace cvn::config {
namespace {

// A flat allowance per map entry besides its key and value: 32 bytes where pointers have 8.
constexpr std::size_t kMapNodeSize = 4 * sizeof(void*);

std::size_t SizeOf(const std::string& text) { return sizeof(std::string) + text.size(); }

}  // namespace

bool LoadBudget::PayForEmptySet() { return Pay(sizeof(ActionSetConfig)); }

bool LoadBudget::PayForCopy(const MacroTable& macros) {
  for (const auto& [id, text] : macros) {
    if (!Pay(kMapNodeSize + SizeOf(id) + SizeOf(text))) break;
  }
  return !exhausted();
}

bool LoadBudget::PayForCopy(const ById<CycleGroupConfig>& groups) {
  for (const auto& [id, group] : groups) {
    if (!Pay(kMapNodeSize + SizeOf(id) + sizeof group + id.size() + group.name.size())) break;
    // The result can be ignored: an overrun stays in the total, so the next group's payment fails
    // and ends the loop.
    for (const std::string& item : group.items) Pay(SizeOf(item));
  }
  return !exhausted();
}

bool LoadBudget::PayForCopy(const RadialMenuConfig& menu) {
  for (const RadialMenuItemConfig& item : menu.items) Pay(SizeOf(item.label) + SizeOf(item.action));
  return Pay(sizeof menu + menu.id.size() + menu.name.size() + menu.trigger.size() +
             menu.stick.size() + menu.position.size());
}

bool LoadBudget::PayForAction(const std::string& text, const MacroTable& macros) {
  // The order matters: once the budget is spent, ActionCost is no longer called, so the remaining
  // actions cost next to no time.
  return !exhausted() && Pay(sizeof(Action) + text.size() + ActionCost(text, macros));
}

bool LoadBudget::PayForDeferredActions(const ActionSetBindings& bindings) {
  for (const auto& [id, group] : bindings.cycle_groups) {
    for (const std::string& item : group.items) PayForAction(item, bindings.macros);
  }
  for (const RadialMenuConfig& menu : bindings.radial_menus) {
    for (const RadialMenuItemConfig& item : menu.items) PayForAction(item.action, bindings.macros);
  }
  return !exhausted();
}

bool LoadBudget::Pay(std::size_t bytes) {
  // Added even when it passes the limit. As nothing is ever subtracted, this is what makes a
  // failure permanent.
  spent_ += bytes;
  return !exhausted();
}

}  // namespace cvn::config
