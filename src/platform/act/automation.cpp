/*
 * Implements the late-bound entry points of ACT!'s application, views and contact-view objects.
 * Each Invoke maps an operation number to the typed method. It first raises the
 * wrong-argument-count error unless exactly the expected count arrived, then converts the
 * arguments and wraps the result in a Variant. Methods without a result return Empty. All three
 * objects share one Session, so a ContactView made through Views sees the same current contact as
 * any other.
 */
#include "platform/act/automation.h"

#include "platform/act/arguments.h"
#include "platform/act/errors.h"
#include "platform/com/variant_convert.h"

namespace platform::act {

Application::Application(std::shared_ptr<Session> session) : session_(std::move(session)) {}

bool Application::IsDatabaseOpen() const { return session_->IsDatabaseOpen(); }

std::string Application::GetOpenDBName() const { return session_->DatabaseName(); }

std::shared_ptr<Views> Application::GetViews() const {
  // CheckOpen runs before the Views object is made, so a closed session raises here and never
  // hands out a Views.
  session_->CheckOpen();
  return std::make_shared<Views>(session_);
}

void Application::Detach() { session_->Detach(); }

std::string Application::CurrentUser() const { return session_->CurrentUser(); }

com::Variant Application::Invoke(com::DispId id, std::span<const com::Variant> args) {
  switch (id) {
    case kIsDatabaseOpen: ExpectArguments(args, 0); return IsDatabaseOpen();
    case kGetOpenDBName: ExpectArguments(args, 0); return GetOpenDBName();
    // The Views pointer is upcast to IDispatch so that the caller can invoke it late-bound in
    // turn.
    case kViews: ExpectArguments(args, 0); return std::shared_ptr<com::IDispatch>(GetViews());
    case kDetach:
      ExpectArguments(args, 0);
      Detach();
      return {};
    case kCurrentUser: ExpectArguments(args, 0); return CurrentUser();
    // RaiseUnknownOperation never returns, so control cannot fall off the end of Invoke.
    default: RaiseUnknownOperation(id);
  }
}

Views::Views(std::shared_ptr<Session> session) : session_(std::move(session)) {}

std::shared_ptr<ContactView> Views::Create(std::int16_t type, std::string_view name) const {
  session_->CheckOpen();
  // Only type 1 with a name that compares equal to "CV", byte for byte, is accepted. Any other
  // pair, "cv" included, raises an ACT! failure.
  if (type != kContactViewType || name != kContactViewName) {
    RaiseActFailure("ACT! has no view of type " + std::to_string(type) + " named \"" +
                    std::string(name) + "\".");
  }
  return std::make_shared<ContactView>(session_);
}

com::Variant Views::Invoke(com::DispId id, std::span<const com::Variant> args) {
  if (id != kCreate) RaiseUnknownOperation(id);
  ExpectArguments(args, 2);
  // C++ leaves the order of the two conversions unspecified, so when both arguments are wrong,
  // either error may surface.
  return std::shared_ptr<com::IDispatch>(Create(com::CInt(args[0]), TextArgument(args[1])));
}

ContactView::ContactView(std::shared_ptr<Session> session) : session_(std::move(session)) {}

com::Variant ContactView::Invoke(com::DispId id, std::span<const com::Variant> args) {
  switch (id) {
    case kGoToFirst:
      ExpectArguments(args, 0);
      GoToFirst();
      return {};
    case kGoToLast:
      ExpectArguments(args, 0);
      GoToLast();
      return {};
    case kGoToNext:
      ExpectArguments(args, 0);
      GoToNext();
      return {};
    case kGoToPrevious:
      ExpectArguments(args, 0);
      GoToPrevious();
      return {};
    case kRecordCount: ExpectArguments(args, 0); return RecordCount();
    case kCurrentID: ExpectArguments(args, 0); return CurrentID();
    case kIsEOF: ExpectArguments(args, 0); return IsEOF();
    case kResetLookup:
      ExpectArguments(args, 0);
      ResetLookup();
      return {};
    case kGoToRecord:
      ExpectArguments(args, 1);
      GoToRecord(TextArgument(args[0]));
      return {};
    // The field number goes through CLng, so any value CLng accepts becomes the Long field number.
    case kGetField: ExpectArguments(args, 1); return GetField(com::CLng(args[0]));
    case kSetField:
      ExpectArguments(args, 2);
      SetField(com::CLng(args[0]), TextArgument(args[1]));
      return {};
    case kLookup:
      ExpectArguments(args, 3);
      Lookup(com::CLng(args[0]), TextArgument(args[1]), BoolArgument(args[2]));
      return {};
    case kCurrentPosition: ExpectArguments(args, 0); return CurrentPosition();
    default: RaiseUnknownOperation(id);
  }
}

}  // namespace platform::act
