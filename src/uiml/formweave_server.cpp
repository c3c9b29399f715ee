// libformweave.so: the in-process server of the CUIML class. It registers the class, its program
// id and the Formweave type library under its own path.

#include "platform/com/server_module.h"
#include "uiml/cuiml.h"

const platform::com::ServerModule& platform::com::ThisServerModule() {
  namespace fw = pellumar;
  static const ServerModule module{
      .classes = {{{fw::kClsidCUIML, "CUIML", fw::kProgIdCUIML, fw::kCUIMLVersion, "Apartment",
                    fw::kLibidFormweave},
                   &CountingFactoryOf<fw::CUIML>}},
      .type_library = TypeLibraryRegistration{fw::kLibidFormweave, fw::kFormweaveLibraryVersion,
                                              "Formweave"}};
  return module;
}
