/*
 * Publishes a factory under ACTOLE.APPOBJECT that gives each creation request a new Application
 * sharing the one captured session.
 */
#include "platform/act/publication.h"

#include "platform/act/automation.h"

namespace platform::act {

com::Publication PublishApplication(std::shared_ptr<Session> session) {
  com::ClassObject create = [session = std::move(session)]() -> std::shared_ptr<com::IDispatch> {
    return std::make_shared<Application>(session);
  };
  return com::PublishClassObject(std::string(kApplicationProgId), std::move(create));
}

}  // namespace platform::act
