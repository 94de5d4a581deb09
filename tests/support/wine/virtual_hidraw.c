// Preloaded into Wine, this shows the folders under $VHID_DIR to it as hidraw devices, by standing
// in for the parts of libudev, open and ioctl that its HID driver uses.
//
// A device is a folder with the files `uevent`, `descriptor` and `feature-XX`, and a SOCK_SEQPACKET
// socket `io` that carries its reports. Renaming the folder into $VHID_DIR plugs the device in, and
// renaming it out pulls it.
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <linux/hidraw.h>
#include <stdarg.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

enum {
  kMaxName = 16,  // A folder's name, with its terminator.
  kMaxFolder = 100,
  kMaxDescriptors = 4096,
};

// Serves as a udev device and as a list entry. Wine keeps few, so none is ever freed.
typedef struct Device {
  char folder[kMaxFolder];
  char node[kMaxFolder + sizeof "/io"];
  char uevent[512];
  const char* action;
  struct Device* next;
} Device;

typedef struct {
  bool wants_hidraw;
  Device* first;
} Scan;

typedef struct {
  int inotify;
} Monitor;

static const char* Root(void) {
  const char* root = getenv("VHID_DIR");
  return root ? root : "/nonexistent";
}

static int ReadFile(const char* folder, const char* name, void* out, size_t size) {
  char path[PATH_MAX];
  snprintf(path, sizeof path, "%s/%s", folder, name);
  FILE* file = fopen(path, "rb");
  if (!file) return -1;
  const size_t length = fread(out, 1, size, file);
  fclose(file);
  return (int)length;
}

static Device* DeviceAt(const char* folder) {
  Device* device = calloc(1, sizeof *device);
  snprintf(device->folder, sizeof device->folder, "%s", folder);
  snprintf(device->node, sizeof device->node, "%s/io", device->folder);
  ReadFile(folder, "uevent", device->uevent, sizeof device->uevent - 1);
  return device;
}

static Device* DeviceNamed(const char* name) {
  char folder[kMaxFolder];
  snprintf(folder, sizeof folder, "%s/%.*s", Root(), kMaxName, name);
  return DeviceAt(folder);
}

// ---- libudev: enumeration ----

void* udev_new(void) {
  static int context;
  return &context;
}
void* udev_unref(void* context) { return NULL; }

Scan* udev_enumerate_new(void* context) { return calloc(1, sizeof(Scan)); }
void* udev_enumerate_unref(Scan* scan) { return NULL; }
int udev_enumerate_add_match_property(Scan* scan, const char* key, const char* value) { return 0; }
Device* udev_enumerate_get_list_entry(Scan* scan) { return scan->first; }
Device* udev_list_entry_get_next(Device* entry) { return entry->next; }
const char* udev_list_entry_get_name(Device* entry) { return entry->folder; }

int udev_enumerate_add_match_subsystem(Scan* scan, const char* name) {
  scan->wants_hidraw |= strcmp(name, "hidraw") == 0;
  return 0;
}

int udev_enumerate_scan_devices(Scan* scan) {
  DIR* root = scan->wants_hidraw ? opendir(Root()) : NULL;
  if (!root) return 0;
  for (const struct dirent* entry; (entry = readdir(root));) {
    if (entry->d_name[0] == '.') continue;
    Device* device = DeviceNamed(entry->d_name);
    device->next = scan->first;
    scan->first = device;
  }
  return closedir(root);
}

// ---- libudev: devices ----

Device* udev_device_new_from_syspath(void* context, const char* path) { return DeviceAt(path); }
Device* udev_device_new_from_devnum(void* context, char type, dev_t number) { return NULL; }
Device* udev_device_ref(Device* device) { return device; }
void* udev_device_unref(Device* device) { return NULL; }
dev_t udev_device_get_devnum(Device* device) { return 0; }
const char* udev_device_get_action(Device* device) { return device->action; }
const char* udev_device_get_devnode(Device* device) { return device->node; }
const char* udev_device_get_syspath(Device* device) { return device->folder; }
const char* udev_device_get_subsystem(Device* device) { return "hidraw"; }
const char* udev_device_get_property_value(Device* device, const char* key) { return NULL; }

const char* udev_device_get_sysattr_value(Device* device, const char* key) {
  return strcmp(key, "uevent") == 0 ? device->uevent : NULL;
}

Device* udev_device_get_parent_with_subsystem_devtype(Device* device, const char* subsystem,
                                                      const char* type) {
  return strcmp(subsystem, "input") == 0 ? NULL : device;
}

// ---- libudev: hot-plugging ----

Monitor* udev_monitor_new_from_netlink(void* context, const char* name) {
  Monitor* monitor = calloc(1, sizeof *monitor);
  monitor->inotify = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  return monitor;
}

void* udev_monitor_unref(Monitor* monitor) {
  close(monitor->inotify);
  free(monitor);
  return NULL;
}

// Wine's USB driver has a monitor too, and would crash on one of our devices.
int udev_monitor_filter_add_match_subsystem_devtype(Monitor* monitor, const char* subsystem,
                                                    const char* type) {
  if (strcmp(subsystem, "hidraw") != 0) return 0;
  return inotify_add_watch(monitor->inotify, Root(), IN_MOVED_TO | IN_MOVED_FROM) < 0 ? -errno : 0;
}

int udev_monitor_enable_receiving(Monitor* monitor) { return 0; }
int udev_monitor_get_fd(Monitor* monitor) { return monitor->inotify; }

Device* udev_monitor_receive_device(Monitor* monitor) {
  // Room for exactly one event, so that the others stay readable.
  _Alignas(struct inotify_event) char buffer[sizeof(struct inotify_event) + kMaxName];
  if (read(monitor->inotify, buffer, sizeof buffer) <= 0) return NULL;
  const struct inotify_event* event = (const struct inotify_event*)buffer;
  Device* device = DeviceNamed(event->name);
  device->action = event->mask & IN_MOVED_TO ? "add" : "remove";
  return device;
}

// ---- The device nodes ----

static char g_folder_of[kMaxDescriptors][kMaxFolder];

static int ConnectToDevice(const char* node) {
  struct sockaddr_un address = {.sun_family = AF_UNIX};
  snprintf(address.sun_path, sizeof address.sun_path, "%s", node);
  const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  if (fd >= kMaxDescriptors || connect(fd, (struct sockaddr*)&address, sizeof address) != 0) {
    close(fd);
    errno = ENODEV;
    return -1;
  }
  snprintf(g_folder_of[fd], kMaxFolder, "%.*s", (int)(strrchr(node, '/') - node), node);
  return fd;
}

static int Open(const char* real_name, const char* path, int flags, va_list rest) {
  const bool is_node =
      strncmp(path, Root(), strlen(Root())) == 0 && strcmp(strrchr(path, '/'), "/io") == 0;
  if (is_node) return ConnectToDevice(path);
  int (*real_open)(const char*, int, ...) = dlsym(RTLD_NEXT, real_name);
  return real_open(path, flags, va_arg(rest, mode_t));
}

#define DEFINE_OPEN(name)                          \
  int name(const char* path, int flags, ...) {     \
    va_list rest;                                  \
    va_start(rest, flags);                         \
    const int fd = Open(#name, path, flags, rest); \
    va_end(rest);                                  \
    return fd;                                     \
  }
DEFINE_OPEN(open)
DEFINE_OPEN(open64)

static int HidrawIoctl(const char* folder, unsigned long request, void* argument) {
  struct hidraw_report_descriptor scratch;
  char name[sizeof "feature-XX"];
  switch (_IOC_NR(request)) {
    case _IOC_NR(HIDIOCGRDESCSIZE):
      *(int*)argument = ReadFile(folder, "descriptor", scratch.value, sizeof scratch.value);
      return *(int*)argument < 0 ? -1 : 0;
    case _IOC_NR(HIDIOCGRDESC): {
      struct hidraw_report_descriptor* out = argument;
      return ReadFile(folder, "descriptor", out->value, sizeof out->value) < 0 ? -1 : 0;
    }
    case _IOC_NR(HIDIOCGFEATURE(0)):
      snprintf(name, sizeof name, "feature-%02x", *(unsigned char*)argument);
      return ReadFile(folder, name, argument, _IOC_SIZE(request));
    default:
      errno = EINVAL;
      return -1;
  }
}

int ioctl(int fd, unsigned long request, ...) {
  va_list rest;
  va_start(rest, request);
  void* argument = va_arg(rest, void*);
  va_end(rest);
  if (_IOC_TYPE(request) == 'H' && fd >= 0 && fd < kMaxDescriptors && g_folder_of[fd][0]) {
    return HidrawIoctl(g_folder_of[fd], request, argument);
  }
  int (*real_ioctl)(int, unsigned long, ...) = dlsym(RTLD_NEXT, "ioctl");
  return real_ioctl(fd, request, argument);
}
