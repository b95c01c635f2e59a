#pragma once

#include <QObject>
#include <functional>

namespace xl {

// Calls a function once when control returns to the event loop, however
// many times it was asked for before: a view redraws once after a
// generation has written many fields. The call belongs to `context` and is
// dropped with it.
class DeferredCall {
public:
  DeferredCall(QObject* context, std::function<void()> call) : context_(context), call_(std::move(call)) {}

  void request();

private:
  QObject* context_;
  std::function<void()> call_;
  bool pending_ = false;
};

}  // namespace xl
