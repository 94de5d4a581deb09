#include "device/device_json.h"

#include <nlohmann/json.hpp>

namespace cvn {
namespace {

using nlohmann::json;

json DeviceObject(const std::string& stable_id, DeviceType type) {
  return {{"stable_id", stable_id}, {"type", DeviceTypeName(type)}};
}

// An id is made from a device path, which nothing promises to be UTF-8.
std::string Write(const json& value) {
  return value.dump(/*indent=*/-1, /*indent_char=*/' ', /*ensure_ascii=*/false,
                    json::error_handler_t::replace);
}

}  // namespace

std::string DeviceJson(const std::string& stable_id, DeviceType type) {
  return Write(DeviceObject(stable_id, type));
}

std::string DeviceListJson(const DeviceManager& manager) {
  json list = json::array();
  for (const DeviceRecord& record : manager.devices()) {
    list.push_back(DeviceObject(record.stable_id, record.type));
  }
  return Write(list);
}

std::string ActiveDeviceJson(const DeviceManager& manager) {
  const DeviceRecord* const record = manager.GetActiveRecord();
  return record ? DeviceJson(record->stable_id, record->type) : "{}";
}

}  // namespace cvn
