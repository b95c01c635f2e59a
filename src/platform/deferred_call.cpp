/*
 * Folds repeated requests into one queued call; the flag clears first, so the call may request
 * again.
 */
#include "platform/deferred_call.h"

#include <QMetaObject>

namespace xl {

void DeferredCall::request() {
  if (pending_) return;
  pending_ = true;
  QMetaObject::invokeMethod(
      context_,
      [this] {
        pending_ = false;
        call_();
      },
      Qt::QueuedConnection);
}

}  // namespace xl
