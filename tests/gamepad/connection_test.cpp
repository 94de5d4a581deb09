/*
 * Drives the pad library with fake devices and checks how pads are connected, lost, timed out,
 * replaced and disposed of while other threads are at work. The library's callbacks append to one
 * list under a mutex, and the tests take that list to compare kinds, handles and order. Faults,
 * pulls and stuck reads on the fake pads bring a set-up or a poll thread to a chosen point, and
 * Eventually waits until the other thread has reacted. The list outlives a single test, so the
 * fixture empties it before it installs its callbacks.
 */
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "gamepad/pad_test.h"
#include "support/pads/xbox_model.h"

namespace cvn::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Key;
using testing::UnorderedElementsAre;
using Fault = FakePad::Fault;

enum Change { kConnected, kDisconnected, kTimedOut };
using Event = std::pair<Change, int>;

std::mutex g_mutex;  // Guards the events.
std::vector<Event> g_events;

// May run on a poll thread while the test's own thread reads the list, so the append needs the
// lock.
void Record(Change change, int handle) {
  const std::lock_guard lock(g_mutex);
  g_events.emplace_back(change, handle);
}

// Waits for that many events, and takes all that there are by then.
std::vector<Event> TakeEvents(std::size_t count) {
  // The lock is released between the wait and the taking, so an event that arrives in between is
  // returned as well. A count of 0 is met at once, which turns the call into a plain drain.
  EXPECT_TRUE(Eventually([&] {
    const std::lock_guard lock(g_mutex);
    return g_events.size() >= count;
  }));
  const std::lock_guard lock(g_mutex);
  // The exchange leaves an empty list behind, so no event is handed out twice.
  return std::exchange(g_events, {});
}

// The returned thread runs until it is destroyed, when std::jthread requests the stop and joins.
// Whatever `work` refers to must therefore be declared before the thread. The stop is looked at
// between two calls, so `work` has to return by itself.
template <typename Work>
std::jthread Repeatedly(Work work) {
  return std::jthread([work](const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      work();
      std::this_thread::yield();
    }
  });
}

class PadConnection : public PadTest {
 protected:
  PadConnection() {
    // Drops what an earlier test left behind, as the tests compare the whole list.
    TakeEvents(0);
    PadSetConnectCallback([](int handle) { Record(kConnected, handle); });
    PadSetDisconnectCallback(
        [](int handle, bool timed_out) { Record(timed_out ? kTimedOut : kDisconnected, handle); });
  }
};

TEST_F(PadConnection, ConnectsEachSupportedPadOnce) {
  FakePad first(MakeDualShock4());
  const FakePad foreign(MakeXboxPad());
  FakePad locked(MakeDualSense());
  locked.SetFault(Fault::kCannotOpen);
  const FakePad left(MakeLeftJoyCon(Link::kUsb));
  const FakePad right(MakeRightJoyCon(Link::kUsb));

  // Of the five pads, the Xbox model is of an unsupported kind and the DualSense cannot be opened,
  // which leaves the DualShock 4 and the two Joy-Cons.
  EXPECT_EQ(PadConnectDevices(), 3);
  const int handle = HandleOf(first);
  EXPECT_THAT(TakeEvents(3), ElementsAre(Event{kConnected, handle}, Event{kConnected, handle + 1},
                                         Event{kConnected, handle + 2}));
  std::array handles = {-1, -1, -1};
  // A negative size must write nothing, and a size of 2 must leave the third slot at -1 although
  // three pads are connected.
  EXPECT_EQ(PadGetConnectedDeviceHandles(handles.data(), -1), 0);
  EXPECT_EQ(PadGetConnectedDeviceHandles(handles.data(), 2), 2);
  EXPECT_THAT(handles, ElementsAre(handle, handle + 1, -1));

  // Empties the output of the set-up, so that the check below shows whether the second call wrote
  // to a pad that was already connected. That call still counts the three pads but must raise no
  // events.
  first.TakeOutput();
  EXPECT_EQ(PadConnectDevices(), 3);
  EXPECT_THAT(TakeEvents(0), IsEmpty());
  EXPECT_THAT(first.TakeOutput(), IsEmpty());
}

TEST_F(PadConnection, APulledPadIsLostAndComesBackUnderItsHandle) {
  FakePad pad(MakeDualShock4());
  const int handle = Connect(pad);
  // Taken before the loss and compared after the poll thread has ended, so the string must outlive
  // the connection.
  const char* const path = PadGetDevicePath(handle);
  pad.Pull();
  EXPECT_THAT(TakeEvents(2), ElementsAre(Event{kConnected, handle}, Event{kDisconnected, handle}));
  EXPECT_FALSE(PadStillConnected(handle));
  ASSERT_TRUE(PollThreadsEnd());
  EXPECT_EQ(path, pad.path());

  pad.Plug();
  // The pad is recognised when it returns, and gets its old handle instead of the next free one.
  EXPECT_EQ(Connect(pad), handle);
  EXPECT_TRUE(Show(pad, {.buttons = kPadNorth}));
}

TEST_F(PadConnection, ASilentPadTimesOut) {
  for (const auto make : {MakeDualSense, MakeProController}) {
    FakePad pad(make(Link::kUsb));
    const int handle = Connect(pad);
    // The device stays present but sends nothing. That must be reported with `timed_out` set,
    // unlike the pull in the test above.
    pad.SetFault(Fault::kSilent);
    EXPECT_THAT(TakeEvents(2), ElementsAre(Event{kConnected, handle}, Event{kTimedOut, handle}));
    EXPECT_FALSE(PadStillConnected(handle));
  }
}

// The last read of the set-up times out, and must not be left to the poll thread.
TEST_F(PadConnection, APadMayBeSilentFromTheStart) {
  FakePad pad(MakeDualShock4());
  pad.SetFault(Fault::kSilent);
  PadConnectDevices();
  // One event belongs to the connecting call and the other to the poll thread, so their order is
  // left open. Key compares the kind of event and ignores the handle.
  EXPECT_THAT(TakeEvents(2), UnorderedElementsAre(Key(kConnected), Key(kTimedOut)));

  // The pad is still silent, but now it also vanishes during its set-up. The loss must then count
  // as a disconnection and not as a time-out.
  pad.PullAfter(1);
  PadConnectDevices();
  EXPECT_THAT(TakeEvents(2), UnorderedElementsAre(Key(kConnected), Key(kDisconnected)));
}

TEST_F(PadConnection, AFailedRevivalLeavesTheSticksWorking) {
  FakePad pad(MakeProController());
  const int handle = Connect(pad);
  pad.TakeOutput();
  pad.SetFault(Fault::kSilent);
  // The pad stays silent into a second attempt, so the first has failed.
  int attempts = 0;
  // An attempt is recognised by the report 0x80 0x01. Taking the output empties it, so the matches
  // are added up over the repeated looks.
  ASSERT_TRUE(Eventually([&] {
    attempts += static_cast<int>(std::ranges::count(pad.TakeOutput(), Bytes{0x80, 0x01}));
    return attempts >= 2;
  }));
  // A deaf pad streams input but answers no request, so its calibration cannot be read again. A
  // stick that still reads 1 proves that the values from the first set-up were kept, since without
  // calibration it would read 0.
  pad.SetFault(Fault::kDeaf);
  ASSERT_TRUE(Show(pad, {.buttons = kPadSouth, .left_x = 1}));
  EXPECT_EQ(PadGetLeftX(handle), 1);
}

TEST_F(PadConnection, APadWhoseSetUpFailedIsTakenOverByTheNextCall) {
  FakePad pad(MakeProController(Link::kBluetooth));
  const int handle = Connect(pad);
  PadDisconnectAndDisposeAll();
  // Drops the connection and the disposal, so that later counts concern the second connection
  // alone.
  TakeEvents(2);

  // It is still streaming, so only the time limit ends the wait for its calibration.
  pad.SetFault(Fault::kDeaf);
  ASSERT_EQ(Connect(pad), handle);
  ASSERT_TRUE(Show(pad, {.buttons = kPadSouth, .left_x = 1}));
  // Without calibration the buttons work, but the sticks and their step read 0.
  EXPECT_EQ(PadGetLeftX(handle), 0);
  EXPECT_EQ(PadGetStickStep(handle), 0);
  // A setting made on the half-working connection, which must survive the takeover below.
  PadSetGyroSpace(handle, 2);
  const int open_handles = OpenHidHandles();
  TakeEvents(1);

  pad.SetFault(Fault::kNone);
  EXPECT_EQ(PadConnectDevices(), 1);
  // The same pad taken over raises no second kConnected, unlike the replacement by another kind of
  // pad further down. The single event is the end of the old connection.
  EXPECT_THAT(TakeEvents(1), ElementsAre(Event{kDisconnected, handle}));
  EXPECT_TRUE(Eventually([&] { return PadGetLeftX(handle) == 1; }));
  EXPECT_EQ(PadGetControllerInfoAndSettings(handle).gyroSpace, 2);
  // An equal count shows that the takeover closed the old device handle when it opened its own.
  EXPECT_EQ(OpenHidHandles(), open_handles);
}

TEST_F(PadConnection, APadMayBePulledAtAnyPointOfItsSetUp) {
  for (const auto make : {MakeDualShock4, MakeProController}) {
    for (const Link link : {Link::kUsb, Link::kBluetooth}) {
      // The limits follow from the reports that output_test.cpp expects. A DualShock 4 writes 2
      // during its set-up. A Switch controller on Bluetooth writes 13, namely 8 flash reads and 5
      // others, if no read is repeated.
      for (int outputs = 1; outputs <= (make == MakeDualShock4 ? 2 : 13); ++outputs) {
        FakePad pad(make(link));
        pad.PullAfter(outputs);
        PadConnectDevices();
        // A pull may be noticed after PadConnectDevices has returned, so the handle is looked up
        // once the poll threads have ended.
        ASSERT_TRUE(PollThreadsEnd());
        EXPECT_EQ(HandleOf(pad), -1);
      }
    }
  }
}

TEST_F(PadConnection, AnotherKindOfPadOnTheSamePathReplacesTheOld) {
  FakePad sony(MakeDualShock4());
  const int handle = Connect(sony);
  // Parks the old poll thread inside a read, so it cannot notice the pull. The library thus still
  // holds the old pad when the new one turns up on its path.
  sony.StickNextRead();
  ASSERT_TRUE(Eventually([&] { return sony.read_is_stuck(); }));
  sony.Pull();
  FakePad nintendo(MakeProController(), sony.path());
  EXPECT_EQ(Connect(nintendo), handle);

  // The old thread now ends last, and its kDisconnected carries the handle that the new pad is
  // using. It must not take the new pad down.
  sony.Unstick();
  EXPECT_THAT(TakeEvents(3), ElementsAre(Event{kConnected, handle}, Event{kConnected, handle},
                                         Event{kDisconnected, handle}));
  EXPECT_EQ(PadGetControllerType(handle), ProController);
  EXPECT_TRUE(Show(nintendo, {.buttons = kPadEast}));
}

TEST_F(PadConnection, ADisposedThreadThatEndsLateDisturbsNothing) {
  FakePad pad(MakeProController());
  const int handle = Connect(pad);
  pad.StickNextRead();
  ASSERT_TRUE(Eventually([&] { return pad.read_is_stuck(); }));
  // Must return although the poll thread is still caught in its read.
  PadDisconnectAndDisposeAll();
  EXPECT_FALSE(PadStillConnected(handle));
  // The stuck thread is still inside hidapi, so the library may not be shut down under it.
  EXPECT_TRUE(IsHidapiInitialised());

  EXPECT_EQ(Connect(pad), handle);
  pad.TakeOutput();
  pad.Unstick();
  EXPECT_THAT(TakeEvents(3), ElementsAre(Event{kConnected, handle}, Event{kConnected, handle},
                                         Event{kDisconnected, handle}));
  EXPECT_TRUE(Show(pad, {.buttons = kPadEast}));
  // Letting go of this controller on USB normally writes a closing report. From the late thread it
  // would reach the pad's new connection, so nothing may be written.
  EXPECT_THAT(pad.TakeOutput(), IsEmpty());
}

TEST_F(PadConnection, ADisposedThreadBreaksOffARevival) {
  FakePad pad(MakeProController());
  PadConnectDevices();
  pad.TakeOutput();
  pad.SetFault(Fault::kSilent);
  // The set-up output was taken before, so the first new report shows that a revival has begun.
  ASSERT_TRUE(Eventually([&] { return !pad.TakeOutput().empty(); }));
  PadDisconnectAndDisposeAll();
  // Drops what the revival and the disposal have written up to here. From now until the thread
  // ends, no further step of the revival may follow.
  pad.TakeOutput();
  ASSERT_TRUE(PollThreadsEnd());
  EXPECT_THAT(pad.TakeOutput(), IsEmpty());
}

TEST_F(PadConnection, ASetUpHoldsUpNoGetter) {
  FakePad old_pad(MakeDualShock4());
  const int handle = Connect(old_pad);
  FakePad new_pad(MakeProController());
  // Holds the set-up of the new pad in the middle, on the connector's thread, while the getters
  // are asked about the old pad.
  new_pad.StickNextRead();
  const std::jthread connector(PadConnectDevices);
  ASSERT_TRUE(Eventually([&] { return new_pad.read_is_stuck(); }));
  EXPECT_TRUE(Show(old_pad, {.buttons = kPadWest}));
  EXPECT_EQ(PadGetControllerType(handle), DualShock4);
  // The connector is joined when the scope ends, and could not finish while its read is stuck.
  new_pad.Unstick();
}

TEST_F(PadConnection, CallbacksMayConnectAndThrow) {
  FakePad first(MakeDualShock4());
  PadConnectDevices();
  PadSetCallback([](auto...) -> void { throw std::runtime_error("the host's own"); });
  // The second pad appears after the first connect, so this callback, run for the loss of the
  // first pad, is what has to find it.
  PadSetDisconnectCallback([](int, bool) { PadConnectDevices(); });
  FakePad second(MakeDualSense());
  first.Pull();
  ASSERT_TRUE(Eventually([&] { return HandleOf(second) != -1; }));
  EXPECT_TRUE(Show(second, {.buttons = kPadL}));
  // A second, different button needs a further report, which shows that the poll thread survives
  // the exceptions.
  EXPECT_TRUE(Show(second, {.buttons = kPadR}));
  PadSetDisconnectCallback(nullptr);
}

TEST_F(PadConnection, RemovingACallbackWaitsForItsCalls) {
  static std::atomic<bool> in_callback;
  const FakePad pad(MakeDualShock4());
  PadConnectDevices();
  // The plus turns the lambda into a function pointer, giving both entries of the list the same
  // type.
  for (const auto remove : {+[] { PadSetCallback(nullptr); }, PadDisconnectAndDisposeAll}) {
    PadSetCallback([](auto...) -> void {
      in_callback = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      in_callback = false;
    });
    ASSERT_TRUE(Eventually([] { return in_callback.load(); }));
    // Called while a callback is in its 50 ms sleep. If it returned without waiting, the flag
    // would still be true.
    remove();
    EXPECT_FALSE(in_callback);
  }
}

TEST_F(PadConnection, AReaderSeesWholeReportsOnly) {
  FakePad pad(MakeDualShock4());
  const int handle = Connect(pad);
  // The two inputs differ in both buttons and stick, so a state put together from two reports
  // would pair the stick of one with the buttons of the other.
  const PadInput left = {.buttons = kPadSouth | kPadL, .left_x = -1};
  const PadInput right = {.buttons = kPadSouth | kPadR, .left_x = 1};
  ASSERT_TRUE(Show(pad, left));
  const std::jthread player = Repeatedly([&] {
    pad.Set(right);
    pad.Set(left);
  });
  for (int i = 0; i < 100'000; ++i) {
    const PadSimpleState state = PadGetSimpleState(handle);
    ASSERT_EQ(state.buttons, state.stickLX < 0 ? left.buttons : right.buttons);
  }
}

// The fake hidapi and the sanitizers are the judges.
TEST_F(PadConnection, EverythingMayHappenAtOnce) {
  FakePad sony(MakeDualShock4(Link::kBluetooth));
  FakePad nintendo(MakeProController());
  const int first_handle = Connect(sony);
  const auto use = [&] {
    for (const int handle : {first_handle, first_handle + 1}) {
      PadSetRumble(handle, 1, 2);
      PadSetPlayerNumber(handle, 3);
      PadSetAutomaticCalibration(handle, true);
      PadGetControllerInfoAndSettings(handle);
      PadGetIMUState(handle);
      PadGetStickStep(handle);
    }
    // The callback calls back into the library from the poll thread while other threads replace
    // that very callback.
    PadSetCallback([](int handle, auto...) { PadSetLightColour(handle, 4); });
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  const auto reconnect = [] {
    for (int i = 0; i < 25; ++i) {
      PadDisconnectAndDisposeAll();
      PadConnectDevices();
    }
  };
  {
    const std::jthread hosts[] = {Repeatedly(use), Repeatedly(use), Repeatedly([&] {
                                    use();
                                    sony.Pull();
                                    sony.Plug();
                                  })};
    // Declared after the hosts and so destroyed first: the scope waits for all 25 rounds of both
    // managers while the hosts keep running, and stops the hosts afterwards.
    const std::jthread managers[] = {std::jthread(reconnect), std::jthread(reconnect)};
  }
  // Each manager ends with a connect, and this pad is not pulled, so it must be usable at the end.
  EXPECT_TRUE(Show(nintendo, {.buttons = kPadHome}));
}

TEST_F(PadConnection, AThousandRoundsOfPlugAndPullLeaveNothingBehind) {
  FakePad pad(MakeDualShock4());
  for (int round = 0; round < 1000; ++round) {
    const int handle = Connect(pad);
    pad.Pull();
    // Waits until the loss has been reported, since the poll thread notices the pull in its own
    // time.
    TakeEvents(2);
    ASSERT_FALSE(PadStillConnected(handle));
    pad.Plug();
  }
  // Handles are counted after the threads have ended, because one of them may still be closing its
  // device.
  EXPECT_TRUE(PollThreadsEnd());
  EXPECT_EQ(OpenHidHandles(), 0);
}

}  // namespace
}  // namespace cvn::test
