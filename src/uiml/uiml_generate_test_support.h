#pragma once
// Test helpers: a CUIML object generating files into a temporary folder.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "uiml/uiml_test_support.h"

namespace pellumar::testing_uiml {

// A CUIML object ready to generate into a temporary folder, the files it writes named from
// kFileName.
class FormGenerator {
 public:
  FormGenerator() { cuiml.InitMe(dir.path() + "/", kFileName, "Business", "Personal"); }

  std::string XmlPath() const { return dir / (std::string(kFileName) + "_new.xml"); }
  std::string PhpPath() const { return dir / (std::string(kFileName) + "_new.php"); }
  // The whole content of a generated file, "" when missing.
  static std::string Content(const std::string& path) {
    return platform::files::ReadWholeFile(path).value_or("");
  }
  // Puts the DTD that generated documents name beside them, so that they can be read back.
  void AddGeneratedDtd() const {
    const std::optional<std::string> dtd = platform::files::ReadWholeFile(GENERATED_UIML_DTD);
    ASSERT_TRUE(dtd.has_value());
    platform::files::WriteWholeFile(dir / "ostSurveyUIML2.dtd", *dtd);
  }

  static constexpr char kFileName[] = "form";
  testing_support::TempDir dir;
  CUIML cuiml;
};

}  // namespace pellumar::testing_uiml
