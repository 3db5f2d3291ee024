#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/Dispatcher.h"
#include "core/events/ListenerList.h"
#include "support/LogCapture.h"

namespace quillon {
namespace {

struct EventLoaded final : Extends<EventLoaded, EventBase> {
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<EventLoaded, EventBase>("Tests.EventLoaded").Build();
    return type;
  }
  std::string what;
};

struct Listener : Object {
  std::vector<std::string>* calls = nullptr;
  std::string name;
  void OnEvent(const Ref<EventBase>& event) { calls->push_back(name + (event ? "+" : "-")); }
};

EventCallback Callback(const Ref<Listener>& listener) {
  return EventCallback::Bind(listener, &Listener::OnEvent);
}

struct DispatcherTest : ::testing::Test {
  Ref<Listener> Make(const std::string& name) {
    auto listener = MakeRef<Listener>();
    listener->calls = &calls;
    listener->name = name;
    return listener;
  }
  Ref<Dispatcher> dispatcher = MakeRef<Dispatcher>();
  std::vector<std::string> calls;
  const TypeInfo& reboot = EventReboot::StaticType();
};

TEST_F(DispatcherTest, DeliversByExactTypeOnceEach) {
  auto a = Make("a");
  dispatcher->Subscribe(reboot, Callback(a));
  dispatcher->Subscribe(reboot, Callback(a));
  dispatcher->Subscribe(EventBase::StaticType(), Callback(Make("base")));
  EXPECT_TRUE(dispatcher->Emit(MakeRef<EventReboot>()));
  EXPECT_EQ(calls, (std::vector<std::string>{"a+"}));
  EXPECT_TRUE(dispatcher->Emit<EventReboot>());
  EXPECT_EQ(calls.back(), "a-");
  EXPECT_FALSE(dispatcher->Emit(MakeRef<EventQuit>()));
  EXPECT_THROW(dispatcher->Emit(nullptr), NullReferenceError);
}

TEST_F(DispatcherTest, RemovalsDuringAnEmissionWaitForItsEnd) {
  auto a = Make("a");
  auto b = Make("b");
  auto late = Make("late");
  struct Remover : Object {
    Dispatcher* dispatcher;
    EventCallback self, other, added;
    int* countDuring;
    void Fire(const Ref<EventBase>&) {
      dispatcher->Unsubscribe(EventReboot::StaticType(), self);
      dispatcher->Unsubscribe(EventReboot::StaticType(), other);
      dispatcher->Subscribe(EventReboot::StaticType(), added);
      *countDuring = dispatcher->GetListenerCount(EventReboot::StaticType());
    }
  };
  int countDuring = 0;
  auto remover = MakeRef<Remover>();
  remover->dispatcher = dispatcher.Get();
  remover->self = EventCallback::Bind(remover, &Remover::Fire);
  remover->other = Callback(b);
  remover->added = Callback(late);
  remover->countDuring = &countDuring;
  dispatcher->Subscribe(reboot, Callback(a));
  dispatcher->Subscribe(reboot, remover->self);
  dispatcher->Subscribe(reboot, Callback(b));
  dispatcher->Emit<EventReboot>();
  EXPECT_EQ(calls, (std::vector<std::string>{"a-", "late-"}));  // b removed before its turn, late added
  EXPECT_EQ(countDuring, 4);                                    // emptied slots still count meanwhile
  EXPECT_EQ(dispatcher->GetListenerCount(reboot), 2);
  calls.clear();
  dispatcher->Emit<EventReboot>();
  EXPECT_EQ(calls, (std::vector<std::string>{"a-", "late-"}));
  remover->self = nullptr;  // the remover held itself
}

TEST_F(DispatcherTest, LastUnsubscribeRemovesTheTypeAlsoWhenItHappensInsideTheEmission) {
  auto a = Make("a");
  dispatcher->Subscribe(reboot, Callback(a));
  dispatcher->Unsubscribe(reboot, Callback(a));
  EXPECT_FALSE(dispatcher->Emit<EventReboot>());

  struct Once : Object {
    Dispatcher* dispatcher;
    EventCallback self;
    void Fire(const Ref<EventBase>&) { dispatcher->Unsubscribe(EventReboot::StaticType(), self); }
  };
  auto once = MakeRef<Once>();
  once->dispatcher = dispatcher.Get();
  once->self = EventCallback::Bind(once, &Once::Fire);
  dispatcher->Subscribe(reboot, once->self);
  EXPECT_TRUE(dispatcher->Emit<EventReboot>());
  EXPECT_EQ(dispatcher->GetListenerCount(reboot), 0);
  EXPECT_FALSE(dispatcher->Emit<EventReboot>());
  once->self = nullptr;
}

TEST_F(DispatcherTest, ACallbackMayClearOrDropTheDispatcher) {
  Ref<Dispatcher> owned = MakeRef<Dispatcher>();
  auto after = Make("after");
  owned->Subscribe(reboot, EventCallback::FromCallable([&](const Ref<EventBase>&) {
                     owned->Clear();
                     owned = nullptr;  // the last reference to the dispatcher
                   }));
  owned->Subscribe(reboot, Callback(after));
  Dispatcher* raw = owned.Get();
  EXPECT_TRUE(raw->Emit<EventReboot>());
  EXPECT_EQ(calls, (std::vector<std::string>{"after-"}));  // the walked list stayed whole
}

TEST_F(DispatcherTest, AThrowingCallbackIsLoggedAndCounts) {
  testing::LogCapture log;
  dispatcher->Subscribe(reboot, EventCallback::FromCallable([](const Ref<EventBase>&) {
                          throw InvalidOperationError("broken listener");
                        }));
  dispatcher->Subscribe(reboot, Callback(Make("next")));
  EXPECT_TRUE(dispatcher->Emit<EventReboot>());
  EXPECT_EQ(calls, (std::vector<std::string>{"next-"}));
  EXPECT_EQ(log.Count(engine::LogType::Exception, "broken listener"), 1);
}

TEST_F(DispatcherTest, ListenerListSubscribesItsPairsOnceAndCasts) {
  std::vector<std::string> seen;
  ListenerList list(dispatcher);
  list
      .Add<EventLoaded>(Delegate<void(const Ref<EventLoaded>&)>::FromCallable(
          [&](const Ref<EventLoaded>& event) { seen.push_back(event ? event->what : "null"); }))
      .AddAny<EventReboot>(Delegate<void()>::FromCallable([&] { seen.push_back("reboot"); }))
      .Subscribe()
      .Subscribe();
  auto loaded = MakeRef<EventLoaded>();
  loaded->what = "scene";
  dispatcher->Emit(loaded);
  dispatcher->Emit<EventLoaded>();
  dispatcher->Emit<EventReboot>();
  EXPECT_EQ(seen, (std::vector<std::string>{"scene", "null", "reboot"}));

  testing::LogCapture log;
  dispatcher->Emit(MakeRef<EventQuit>(), &EventLoaded::StaticType());  // the wrong record for the type
  EXPECT_EQ(log.Count(engine::LogType::Exception, ""), 1);

  list.Unsubscribe(true);
  EXPECT_EQ(dispatcher->GetListenerCount(EventLoaded::StaticType()), 0);
  EXPECT_EQ(dispatcher->GetListenerCount(reboot), 0);
  EXPECT_THROW(list.Subscribe(), NullReferenceError);
}

TEST(ListenerList, DefaultBindsToTheRuntimeDispatcher) {
  Dispatcher::SetRuntime(nullptr);
  EXPECT_THROW(ListenerList(), NullReferenceError);
  auto runtime = MakeRef<Dispatcher>();
  Dispatcher::SetRuntime(runtime);
  int calls = 0;
  ListenerList().AddAny<EventQuit>(Delegate<void()>::FromCallable([&] { ++calls; })).Subscribe();
  runtime->Emit<EventQuit>();
  EXPECT_EQ(calls, 1);
  Dispatcher::SetRuntime(nullptr);
}

}  // namespace
}  // namespace quillon
