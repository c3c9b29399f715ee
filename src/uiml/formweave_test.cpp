// libformweave.so as the control's start-up uses it: registered by regsvr into a temporary
// registry, created by class id, reading the program folder's form structure.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/creation.h"
#include "platform/files/files.h"
#include "platform/registry/registry.h"
#include "platform/text/runtime_error.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "uiml/icuiml.h"
#include "uiml/uiml_test_support.h"

namespace pellumar {
namespace {

using testing_support::ScopedEnv;
using testing_support::TempDir;
using testing_uiml::ErrorOf;
using testing_uiml::Text;

// Runs regsvr with the arguments.
testing_support::ProgramResult RunRegsvr(const std::vector<std::string>& arguments) {
  // REGSVR_PROGRAM is the regsvr program's path, defined at build time. The result carries the
  // exit code and the captured stdout and stderr.
  return testing_support::RunProgram(REGSVR_PROGRAM, arguments);
}

// Each test gets its own temporary folder, and PELLUMAR_REGISTRY names a registry file inside it.
// Registrations made by regsvr therefore land in that file, and the same folder serves as the
// program folder.
class Formweave : public testing::Test {
 protected:
  // The object is created by class id and then asked for ICUIML. Creating an unregistered class
  // raises kCantCreateObject, as the unregister step shows.
  std::shared_ptr<ICUIML> Create() {
    return platform::com::QueryInterface<ICUIML>(platform::com::CreateInstance(kClsidCUIML));
  }

  TempDir dir_;
  ScopedEnv registry_{"PELLUMAR_REGISTRY", dir_ / "registry.db"};
};

// Registering writes three keys: the class's InprocServer32 pointing at the library, the program
// id's CLSID, and the type library's name under its version key. The library path is compared with
// equivalent because the stored path may be spelled differently. After /u, creating the object
// fails.
TEST_F(Formweave, RegsvrRegistersAndUnregistersTheLibrary) {
  ASSERT_EQ(RunRegsvr({FORMWEAVE_LIBRARY}).exit_code, 0);
  std::string value;
  const std::string key = "HKCR\\CLSID\\" + platform::com::ToString(kClsidCUIML);
  ASSERT_EQ(platform::registry::ReadString(key + "\\InprocServer32", "", &value),
            platform::registry::kSuccess);
  EXPECT_TRUE(std::filesystem::equivalent(value, FORMWEAVE_LIBRARY));
  ASSERT_EQ(platform::registry::ReadString("HKCR\\Formweave.CUIML\\CLSID", "", &value),
            platform::registry::kSuccess);
  EXPECT_EQ(value, "{3402AB83-C491-4880-BAC4-5FCF79EB34DF}");
  ASSERT_EQ(platform::registry::ReadString(
                "HKCR\\TypeLib\\{47AF1A5D-2D60-4B68-A4AA-C7DDA02FD03C}\\29.1", "", &value),
            platform::registry::kSuccess);
  EXPECT_EQ(value, "Formweave");
  ASSERT_TRUE(Create());

  ASSERT_EQ(RunRegsvr({"/u", FORMWEAVE_LIBRARY}).exit_code, 0);
  EXPECT_EQ(ErrorOf([&] { Create(); }), platform::com::kCantCreateObject);
}

// Usage errors, meaning no arguments or an unknown switch, exit with 2. A library that cannot be
// loaded, or one without DllRegisterServer, exits with 1. Every case writes its message to stderr
// and nothing to stdout.
TEST_F(Formweave, RegsvrReportsWhatItCannotDo) {
  platform::files::WriteWholeFile(dir_ / "not-a-library.so", "text");
  struct Case {
    std::vector<std::string> arguments;
    int exit_code;
    const char* message;  // part of what regsvr writes to stderr
  };
  const Case cases[] = {
      {{}, 2, "usage: regsvr"},
      {{"/x", FORMWEAVE_LIBRARY}, 2, "usage: regsvr"},
      {{dir_ / "missing.so"}, 1, "cannot be loaded"},
      {{NOT_A_SERVER_LIBRARY}, 1, "DllRegisterServer entry point was not found"},
      {{dir_ / "not-a-library.so"}, 1, "cannot be loaded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const testing_support::ProgramResult result = RunRegsvr(c.arguments);
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
}

// Each row gives one structure part's name and the label caption and tool-tip text expected at the
// same position.
struct StructurePart {
  const char* name;
  const char* caption;
  const char* tool_tip;
};

TEST_F(Formweave, StartUpReadsTheProgramFoldersFormStructure) {
  // The program folder as set-up installs it.
  for (const char* file : {"PellumarxStructure.xml", "PellumarUIML.dtd"}) {
    // The installed structure document and its DTD are copied into the test folder, so the read
    // goes through the DTD beside the document.
    std::filesystem::copy_file(std::string(PELLUMAR_DATA_DIR) + "/" + file, dir_ / file);
  }
  ASSERT_EQ(RunRegsvr({FORMWEAVE_LIBRARY}).exit_code, 0);
  const std::shared_ptr<ICUIML> cuiml = Create();
  ASSERT_TRUE(cuiml);
  // The meta classes Business and Personal are the ones start-up passes. Without InitMe no part
  // would be recognised.
  cuiml->InitMe(dir_.path() + "/", "PellumarxStructure.xml", "Business", "Personal");
  ASSERT_TRUE(cuiml->GetUIML());

  const StructurePart expected[] = {
      {"Name", "Personal Name", "Full name of the person"},
      {"Gender", "Gender", "Gender"},
      {"Organization", "Organization Name", "Company/Organization Name"},
      {"Street", "Street Address", "Street number, street name, suite name and number"},
      {"City", "City", "City Name"},
      {"State", "State", "State Abbreviation"},
      {"Zip", "ZIP+4", "5-digit ZIP code plus 4-digit ZIP code extension"},
      {"Country", "Country", "Country Name"},
      {"Phone", "Phone", "The telephone number"},
      {"AddressType", "Address Type", "The Type of Address Code"},
      {"CityAbbreviation", "City Abbreviation", "The City Name Abbreviation provided by USPS"},
      {"CountyNameFIPS", "County-FIPS", "County Name and FIPS Code"},
      {"CarrierRouteDPC", "CarrierRouteDPC",
       "Carrier Route Code-Delivery Point Code and Delivery Point Check Digit"},
      {"PhAreaCodeOfZip", "of ZIP", "The area code associated with the ZIP Code"},
      {"TimeZone", "Time Zone", "The time zone associated with the address"},
      {"Latitude", "Latitude", "The latitude of the ZIP Code centroid for the submitted record"},
      {"Longitude", "Longitude", "The longitude of the ZIP Code centroid for the submitted record"},
      {"Pmsa", "Primary Metro Area", "Primary Metropolitan Statistical Area Code"},
      {"Msa", "Metro Area", "Metropolitan Statistical Area Code"},
      {"PmsaDesc", "", "Primary Metropolitan Statistical Area Code"},
      {"MsaDesc", "", ""},
      {"CongressionalDistrict", "Congressional", ""},
      {"CensusTract", "Census Tract", ""},
      {"CensusBlock", "Block", ""},
      {"PhAreaCodeNew", "New",
       "The new or corrected area code for the area code/prefix combination"},
      {"PhDistanceFromZip", "Distance From ZIP",
       "The distance in miles between the submitted area code/prefix and ZIP Code"},
      {"PhTimeZone", "Time Zone", "The time zone associated with the telephone number"},
      {"PhLatitude", "Latitude", "The degree of latitude associated with the telephone number"},
      {"PhLongitude", "Longitude", "The degree of longitude associated with the telephone number"},
      {"PhMsa", "Metro Area",
       "Metropolitan Statistical Area Code associated with the telephone number"},
      {"PhPmsa", "Primary Metro Area",
       "Primary Metropolitan Statistical Area Code associated with the telephone number"},
      {"PhCity", "City", "The city associated with the telephone number"},
      {"PhState", "State", "The state associated with the telephone number"},
      {"PhCountyNameFIPS", "County-FIPS",
       "The County name and FIPS associated with the telephone number"},
      {"PhCountry", "Country", "The country associated with the telephone number"},
  };
  // The assertion prints strUIML on failure, so a wrong count shows the walk's log.
  const std::int32_t parts = cuiml->get_longStructurePartsCount();
  ASSERT_EQ(parts, static_cast<std::int32_t>(std::size(expected))) << cuiml->get_strUIML();
  // Each structure part comes with one label and one tool-tip, so the boxes number three times the
  // parts, for example 105 for 35 rows.
  EXPECT_EQ(cuiml->get_longBoxesCount(), 3 * parts);
  // Structure parts, labels and tool-tips share positions, so position j of each list belongs to
  // row j.
  for (std::int32_t j = 0; j < parts; ++j) {
    SCOPED_TRACE(expected[j].name);
    EXPECT_EQ(Text(cuiml->StructurePartsValueID(j)), expected[j].name);
    EXPECT_EQ(Text(cuiml->LabelsValueID(j)), expected[j].caption);
    EXPECT_EQ(Text(cuiml->ToolTipTextValueID(j)), expected[j].tool_tip);
  }
}

}  // namespace
}  // namespace pellumar
