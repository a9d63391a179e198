// Response tables: each class that handles commands or messages keeps one
// static table of (command or message, handler). The virtual Find searches the
// class's own table and then its base class's, so a derived class overrides an
// entry simply by listing the same command. Menu commands, button commands,
// command enabling and sent or posted messages all arrive through Find.
//
//   class TMyWindow : public framework::TWindow {
//    public:
//     DECLARE_RESPONSE_TABLE(TMyWindow);
//    private:
//     void CmOpen();
//   };
//   DEFINE_RESPONSE_TABLE1(TMyWindow, framework::TWindow)
//     EV_COMMAND(101, CmOpen),
//   END_RESPONSE_TABLE;
#pragma once

#include "framework/t_defs.h"

namespace framework {

class TCommandEnabler;

// The painter a background is erased with, as the erase-background message
// carries it. Wrap it in a TDC to draw.
using HDC = struct TDCHandle*;

enum class TEventKind : unsigned char {
  Command,        // a menu item or a push button, by command number
  CommandEnable,  // asks whether a command is available now
  Message,        // a message by number, sent or posted
};

struct TEventArgs {
  TParam1 param1 = 0;
  TParam2 param2 = 0;
  TCommandEnabler* enabler = nullptr;
};

class TEventHandler;

struct TResponseEntry {
  TEventKind kind;
  unsigned id;  // command number or message number
  // Calls the handler on the receiver.
  TResult (*dispatch)(TEventHandler& receiver, const TEventArgs& args);
};

class TEventHandler {
 public:
  virtual ~TEventHandler() = default;

  // The entry that handles the event: this class's table first, then its
  // bases'. Null when no class in the chain handles it.
  virtual const TResponseEntry* Find(TEventKind, unsigned) const { return nullptr; }

  // Finds the handler and calls it. False when there is none; *result then
  // stays untouched.
  bool Dispatch(TEventKind kind, unsigned id, const TEventArgs& args, TResult* result = nullptr) {
    const TResponseEntry* entry = Find(kind, id);
    if (entry == nullptr)
      return false;
    const TResult r = entry->dispatch(*this, args);
    if (result != nullptr)
      *result = r;
    return true;
  }
};

}  // namespace framework

// Goes in the public part of a class that has its own table.
#define DECLARE_RESPONSE_TABLE(cls) \
  const ::framework::TResponseEntry* Find(::framework::TEventKind kind, unsigned id) const override

// The table is a static array inside the class's Find. Its handlers are
// called on the object Find was asked of, whose class is cls or one derived
// from it, so the static downcast in each entry is exact.
#define DEFINE_RESPONSE_TABLE1(cls, base)                                                         \
  const ::framework::TResponseEntry* cls::Find(::framework::TEventKind kind, unsigned id) const { \
    using TMyClass = cls;                                                                         \
    using TMyBase = base;                                                                         \
    static const ::framework::TResponseEntry kEntries[] = {
#define END_RESPONSE_TABLE                                    \
  }                                                           \
  ;                                                           \
  for (const ::framework::TResponseEntry& entry : kEntries) { \
    if (entry.kind == kind && entry.id == id)                 \
      return &entry;                                          \
  }                                                           \
  return TMyBase::Find(kind, id);                             \
  }                                                           \
  static_assert(true)

namespace framework::detail {

// A handler of class C with signature F.
template <class C, class F>
using Handler = F C::*;

// Calls a handler with what its signature takes from the event.
template <class C>
TResult Call(C& c, Handler<C, void()> pm, const TEventArgs&) {
  (c.*pm)();
  return 0;
}
template <class C>
TResult Call(C& c, Handler<C, void(TCommandEnabler&)> pm, const TEventArgs& a) {
  (c.*pm)(*a.enabler);
  return 0;
}
template <class C>
TResult Call(C& c, Handler<C, TResult(TParam1, TParam2)> pm, const TEventArgs& a) {
  return (c.*pm)(a.param1, a.param2);
}
template <class C>
TResult Call(C& c, Handler<C, void(unsigned, unsigned, unsigned)> pm, const TEventArgs& a) {
  (c.*pm)(static_cast<unsigned>(a.param1), static_cast<unsigned>(a.param2 & 0xFFFF),
          static_cast<unsigned>(a.param2 >> 16));
  return 0;
}
template <class C>
TResult Call(C& c, Handler<C, bool(HDC)> pm, const TEventArgs& a) {
  return (c.*pm)(reinterpret_cast<HDC>(a.param1));
}

}  // namespace framework::detail

// An entry whose handler has exactly the given signature: the member
// function pointer is converted to that type, so a wrong one does not compile.
#define FRAMEWORK_EV(eventKind, number, signature, method)                                    \
  ::framework::TResponseEntry {                                                               \
    ::framework::TEventKind::eventKind, static_cast<unsigned>(number),                        \
        [](::framework::TEventHandler& r, const ::framework::TEventArgs& a) {                 \
          constexpr ::framework::detail::Handler<TMyClass, signature> pm = &TMyClass::method; \
          return ::framework::detail::Call(static_cast<TMyClass&>(r), pm, a);                 \
        }                                                                                     \
  }

// void method(): a menu item's or a push button's command.
#define EV_COMMAND(id, method) FRAMEWORK_EV(Command, id, void(), method)
// void method(TCommandEnabler&): whether the command is available now.
#define EV_COMMAND_ENABLE(id, method) \
  FRAMEWORK_EV(CommandEnable, id, void(::framework::TCommandEnabler&), method)
// TResult method(TParam1, TParam2): a message sent or posted.
#define EV_MESSAGE(msg, method)                                                                \
  FRAMEWORK_EV(Message, msg, ::framework::TResult(::framework::TParam1, ::framework::TParam2), \
               method)
// bool EvEraseBkgnd(HDC): true means the handler has painted the background
// and nothing else should.
#define EV_WM_ERASEBKGND \
  FRAMEWORK_EV(Message, ::framework::WM_ERASEBKGND, bool(::framework::HDC), EvEraseBkgnd)
// void EvDestroy(): the window is going; its controls still exist.
#define EV_WM_DESTROY FRAMEWORK_EV(Message, ::framework::WM_DESTROY, void(), EvDestroy)
// void EvKeyDown(unsigned key, unsigned repeatCount, unsigned flags): a key
// pressed in a control that passes its keys on (a list box); key is a VK_ code.
#define EV_WM_KEYDOWN \
  FRAMEWORK_EV(Message, ::framework::WM_KEYDOWN, void(unsigned, unsigned, unsigned), EvKeyDown)
// void EvClose(): a close request (the window's close box, or WM_CLOSE sent).
#define EV_WM_CLOSE FRAMEWORK_EV(Message, ::framework::WM_CLOSE, void(), EvClose)
