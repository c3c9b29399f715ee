#pragma once
// What the service client tells the control it is part of, as it happens: how an exchange with
// the verification service goes.

#include "view/state/run_cursor.h"

namespace pellumar {

class ServiceEvents {
 public:
  // A request is about to go out; the exchange holds the control until it ends.
  virtual void ExchangeStarting() = 0;
  // The prepared contact asks for nothing to be verified; no request goes out.
  virtual void NothingToSend() = 0;
  // An answer for `subject` arrived and parsed into the slot's tables.
  virtual void AnswerArrived(RunSubject subject) = 0;
  // The exchange failed and the servers failed over: the request for `subject` is wanted again.
  virtual void SendAgain(RunSubject subject) = 0;
  // The exchange failed on every server the attempts allow.
  virtual void ServersGaveUp() = 0;
  // Sending or failing over raised an error; the exchange is over.
  virtual void ExchangeFailed() = 0;

 protected:
  ~ServiceEvents() = default;
};

}  // namespace pellumar
