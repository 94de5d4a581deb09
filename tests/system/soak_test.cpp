// These run in short with the other tests, and at full length through scripts/soak.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/pads/switch_models.h"
#include "support/pads/xbox_model.h"
#include "system/mapping_fixture.h"

namespace cvn::test {
namespace {

using namespace std::chrono_literals;
using Random = std::mt19937;

const bool kFullLength = std::getenv("CVN_FULL_SOAK");
const std::string kExample = WindowsPath(CVN_EXAMPLE_MAPPING);

bool OneIn(unsigned n, Random& random) { return random() % n == 0; }

const char* AnyFamily(Random& random) { return std::array{"Xbox", "PS", "Switch"}[random() % 3]; }

PadInput RandomInput(Random& random) {
  const auto axis = [&] { return static_cast<float>(random() % 3) - 1; };
  // Each button is down one time in eight.
  const auto buttons = static_cast<std::uint32_t>(random() & random() & random() & 0xFFFF);
  return {buttons, axis(), axis(), axis(), axis()};
}

void Print(const char* moment, const ProcessUsage& usage) {
  std::printf("%6s: heap %ld, system heap %ld, handles %ld, threads %ld, GDI objects %ld\n", moment,
              usage.heap_bytes, usage.system_heap_bytes, usage.handles, usage.threads,
              usage.gdi_objects);
}

// What is down, going by the lines in which the backend says what it sends. Wine's own key state
// will not do: it forgets held keys when the pointer moves.
class SentKeys {
 public:
  void Read(const std::vector<std::string>& log) {
    for (const std::string& line : log) {
      unsigned code = 0;
      const auto says = [&](const char* event) {
        const std::string format = std::string("[DEBUG][SendInputBackend] ") + event + "=%x";
        return std::sscanf(line.c_str(), format.c_str(), &code) == 1;
      };
      if (says("KeyDown: vk")) keys_.insert(code);
      if (says("KeyUp: vk")) keys_.erase(code);
      // A button's up flag is twice its down flag.
      if (says("MouseButtonDown: flags")) buttons_.insert(code * 2);
      if (says("MouseButtonUp: flags")) buttons_.erase(code);
      EXPECT_THAT(line, testing::Not(testing::HasSubstr("异常")));
    }
  }

  bool AnyDown() const { return !keys_.empty() || !buttons_.empty(); }

 private:
  std::set<unsigned> keys_;
  std::set<unsigned> buttons_;
};

class Soak : public MappingFixture {
 protected:
  Soak() { host_.Call<void>("CvnSetLogCallback", nullptr); }

  void StartExample() {
    ASSERT_TRUE(host_.Call("CvnLoadConfig", kExample));
    ASSERT_TRUE(host_.Call("CvnSetActiveDeviceByType", "PS"));
    Start();
  }

  // Repeats `step` on a thread of its own, with random pauses, until the test ends them all.
  void Keep(const char* name, std::chrono::milliseconds longest_pause,
            std::function<void(Random&)> step) {
    actors_.push_back(std::async(std::launch::async, [=, this, seed = seed_ + actors_.size()] {
      Random random(seed);
      int count = 0;
      for (; !done_; ++count) {
        step(random);
        std::this_thread::sleep_for(random() % longest_pause.count() * 1ms);
      }
      std::printf("%8d %s\n", count, name);
    }));
  }

  void EndActors() {
    done_ = true;
    for (std::future<void>& actor : actors_) actor.get();
  }

  // Nothing may grow over `rounds` in a process that has warmed up, but for what Wine itself loses.
  void ExpectFlat(int rounds, std::int64_t wine_loss_per_round,
                  const std::function<void()>& round) {
    constexpr int kWarmUpRounds = 5;
    // Room for buffers that are in use at one look and not at the other.
    constexpr std::int64_t kSlack = 1024;
    constexpr std::int64_t kSystemSlack = 512 * 1024;
    // A lock gets its event when it is first contended.
    constexpr std::int64_t kHandleSlack = 4;

    for (int i = 0; i < kWarmUpRounds; ++i) round();
    const ProcessUsage before = host_.Usage();
    for (int i = 0; i < rounds && !HasFailure(); ++i) round();
    ProcessUsage after;
    EXPECT_TRUE(Eventually([&] {
      after = host_.Usage();
      return after.heap_bytes <= before.heap_bytes + kSlack &&
             after.system_heap_bytes <=
                 before.system_heap_bytes + kSystemSlack + rounds * wine_loss_per_round &&
             after.handles <= before.handles + kHandleSlack && after.threads <= before.threads &&
             after.gdi_objects <= before.gdi_objects;
    }));
    Print("before", before);
    Print("after", after);
  }

 private:
  // GoogleTest's, which --gtest_random_seed sets.
  const unsigned seed_ = testing::UnitTest::GetInstance()->random_seed();
  std::atomic<bool> done_ = false;
  std::vector<std::future<void>> actors_;
};

TEST_F(Soak, EverythingAtOnceLeavesNoKeyDown) {
  host_.Call<void>("CvnSetLogLevel", 0);
  host_.ForwardLog();
  host_.ForwardMonitorEvents();
  const std::array pads = {&Plug(MakeDualShock4()), &Plug(MakeXboxPad()),
                           &Plug(MakeProController())};
  StartExample();
  host_.OpenWindow("Other");
  host_.FocusWindow();
  ASSERT_TRUE(host_.Call("CvnMonitorInit"));
  ASSERT_TRUE(host_.Call("CvnMonitorStart"));
  file_.Write("[[action_sets]]\nname = ");

  SentKeys sent;
  std::size_t inputs = 0;
  Keep("poses", 120ms, [&](Random& random) {
    const PadInput input = RandomInput(random);
    for (VirtualPad* pad : pads) pad->Set(input);
  });
  Keep("loads", 2s, [&](Random& random) {
    const bool good = OneIn(2, random);
    EXPECT_EQ(host_.Call("CvnLoadConfig", good ? kExample : WindowsPath(file_.path())), good);
  });
  Keep("scenes", 800ms, [&](Random& random) {
    const unsigned scene = random() % 5;
    EXPECT_EQ(host_.Call("CvnOnSceneNotify", "{\"sceneType\":" + std::to_string(scene) + "}"),
              scene < 4);
  });
  Keep("queries", 20ms, [&](Random&) {
    EXPECT_EQ(host_.Call<std::string>("CvnGetActiveConfig"), kExample);
    EXPECT_THAT(host_.Call<std::string>("CvnGetDeviceList"), testing::StartsWith("["));
    EXPECT_THAT(host_.Call<std::string>("CvnMonitorGetActiveDevice"), testing::StartsWith("{"));
    EXPECT_GE(State(), kCvnRunning);
    inputs += host_.Take(WineHost::kGame).size();
    for (const char* channel : {WineHost::kMonitor, WineHost::kDebugger, WineHost::kConsole}) {
      host_.Take(channel);
    }
    sent.Read(host_.Take(WineHost::kLog));
  });
  Keep("choices of a pad", 1s, [&](Random& random) {
    host_.Call("CvnSetActiveDeviceByType", AnyFamily(random));
    host_.Call("CvnMonitorSetActiveDeviceByType", AnyFamily(random));
  });
  Keep("pauses and resumes", 500ms, [&](Random& random) {
    EXPECT_TRUE(host_.Call(OneIn(5, random) ? "CvnPause" : "CvnResume"));
  });
  Keep("moves of the focus", 700ms,
       [&](Random& random) { host_.FocusWindow(OneIn(5, random) ? "Other" : WineHost::kGame); });
  Keep("pulls and plugs", 4s, [&](Random& random) {
    VirtualPad& pad = *pads[random() % pads.size()];
    pad.Pull();
    std::this_thread::sleep_for(random() % 600 * 1ms);
    pad.Plug();
    // Wine's driver does not survive losing a device that it is still setting up.
    std::this_thread::sleep_for(1s);
  });
  std::this_thread::sleep_for(kFullLength ? 600s : 10s);
  EndActors();
  std::printf("%8zu inputs reached the game\n", inputs);

  // The mapping still works, and a last reload leaves no toggle latched.
  for (VirtualPad* pad : pads) pad->Release();
  host_.FocusWindow();
  ASSERT_TRUE(host_.Call("CvnResume"));
  ASSERT_TRUE(Eventually([&] { return host_.Call("CvnSetActiveDeviceByType", "PS"); }));
  ASSERT_TRUE(Load(SouthHolds("F9")));
  ExpectSouthToPress(*pads[0], "F9");
  sent.Read(host_.Take(WineHost::kLog));
  EXPECT_FALSE(sent.AnyDown());
  EXPECT_EQ(host_.KeysDown(), "");
}

TEST_F(Soak, ReloadsLeakNothing) {
  VirtualPad& pad = Plug(MakeDualShock4());
  StartExample();
  ExpectSouthToPress(pad, "Space");
  ASSERT_TRUE(Eventually([&] { return host_.IsShown("Gamepad Overlay"); }));
  // Wine's graphics fill their pools during the overlay's first frames, which a stop waits for.
  ASSERT_TRUE(Load(SouthHolds("W")));
  ExpectFlat(kFullLength ? 1000 : 100, 0, [&] {
    EXPECT_TRUE(host_.Call("CvnLoadConfig", kExample));
    EXPECT_FALSE(Load("[[action_sets]]\nname = "));
  });
}

TEST_F(Soak, WholeLivesLeakNothing) {
  // Wine's Direct2D loses some 400 bytes for each shape in the first frame of a render target, in
  // any program. A render target that we failed to release would be over 100 KiB.
  constexpr std::int64_t kWineLoss = 32 * 1024;

  VirtualPad& pad = Plug(MakeDualShock4());
  ASSERT_TRUE(host_.Call("CvnShutdown"));
  ExpectFlat(kFullLength ? 200 : 10, kWineLoss, [&] {
    ASSERT_TRUE(host_.Call("CvnInit"));
    StartExample();
    ExpectSouthToPress(pad, "Space");
    EXPECT_TRUE(host_.Call("CvnStop"));
    EXPECT_TRUE(host_.Call("CvnShutdown"));
  });
}

}  // namespace
}  // namespace cvn::test
