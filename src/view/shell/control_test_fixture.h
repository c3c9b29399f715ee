#pragma once
// Test fixture: the Pellumar control started in-process the way ACT! starts it, over a running
// ACT! stand-in, with message boxes of its own and an environment in memory: its files, registry
// and settings. The form-structure reader reads the disk, so the program folder is a real
// temporary folder, where its structure document lies; the control's own files of the program
// folder, like every other file it reads or writes, are the memory's.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/settings.h"
#include "platform/act/event_control.h"
#include "platform/act/fixtures/contact_fixture.h"
#include "platform/act/publication.h"
#include "platform/act/session.h"
#include "platform/com/creation.h"
#include "platform/com/guid.h"
#include "platform/files/files.h"
#include "platform/http/xml_http_request.h"
#include "platform/registry/registry.h"
#include "platform/time/clock.h"
#include "platform/ui/controls/image.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/form/control.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/shell/message_box.h"
#include "support/memory_environment.h"
#include "support/temp_dir.h"
#include "uiml/icuiml.h"
#include "view/service/handed_requests.h"
#include "view/service/server_list.h"
#include "view/service/servers.h"
#include "view/shell/my_record_data.h"
#include "view/shell/pellumar.h"
#include "view/state/control_texts.h"
#include "view/state/slot_tables.h"

namespace pellumar::testing_control {

namespace act = platform::act;
namespace files = platform::files;
namespace ui = platform::ui;

// Safety bound of every wait on a server; never reached when the code works.
inline constexpr std::chrono::seconds kServerBound{30};

// ACT!'s My Record key.
inline constexpr char kMyRecordKeyPath[] = "HKCU\\Software\\Symantec\\ACT!\\My Record";

// The values of My Record as its slot holds them; each left out is empty.
struct MyRecordValues {
  std::string name = {};
  std::string first_name = {};
  std::string last_name = {};
  std::string company = {};
  std::string address = {};
  std::string city = {};
  std::string state = {};
  std::string zip = {};
  std::string country = {};
  std::string phone = {};
};

// Slot tables whose My Record slot holds `values`, every other slot empty.
inline SlotTables MyRecordSlots(const MyRecordValues& values) {
  SlotTables slots;
  constexpr int slot = kMyRecordSlot;
  const std::pair<ContactBox, const std::string*> boxes[] = {
      {ContactBox::kName, &values.name},        {ContactBox::kCompany, &values.company},
      {ContactBox::kAddress1, &values.address}, {ContactBox::kCity, &values.city},
      {ContactBox::kState, &values.state},      {ContactBox::kZip, &values.zip},
      {ContactBox::kCountry, &values.country},  {ContactBox::kPhone, &values.phone}};
  for (const auto& [box, value] : boxes) slots.contact[box][slot] = *value;
  slots.mstrSlotFirstName[slot] = values.first_name;
  slots.mstrSlotLastName[slot] = values.last_name;
  return slots;
}

// One structure part of a form-structure document: its name, label caption and box tool-tip.
struct StructurePart {
  std::string name;
  std::string caption;
  std::string tool_tip;
};

// A form-structure document whose Business structure holds `parts`, each as the part name, the
// label and the tool-tip, followed by a Personal structure the reader does not take.
inline std::string StructureDocument(const std::vector<StructurePart>& parts) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
      "<!DOCTYPE uiml SYSTEM \"PellumarUIML.dtd\">\n"
      "<uiml><interface id=\"Pellumar\"><structure id=\"Business\">\n";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string id = std::to_string(i);
    xml += "<part class=\"StructurePart\" id=\"" + parts[i].name + "\"/>\n";
    xml += "<part class=\"VB.Label\" id=\"lbl" + id + "\"><content><constant id=\"lbl" + id +
           "_CAPTION\" value=\"" + parts[i].caption + "\"/></content></part>\n";
    xml += "<part class=\"VB.ToolTipText\" id=\"txt" + id + "\"><content><constant id=\"txt" + id +
           "_TOOLTIPTEXT\" value=\"" + parts[i].tool_tip + "\"/></content></part>\n";
  }
  xml +=
      "</structure><structure id=\"Personal\">\n"
      "<part class=\"StructurePart\" id=\"Gender\"/>\n"
      "<part class=\"VB.Label\" id=\"lblP\"><content><constant id=\"lblP_CAPTION\" "
      "value=\"Personal caption\"/></content></part>\n"
      "</structure></interface></uiml>\n";
  return xml;
}

class ControlTest : public ::testing::Test {
 protected:
  ControlTest() {
    environment_.files.SetFolderPath(files::SpecialFolder::kProgramFiles, program_files_);
    environment_.files.SetFolderPath(files::SpecialFolder::kPersonal, documents_folder_);
  }

  void SetUp() override {
    ASSERT_TRUE(files::CreateFolder(program_folder_));
    ASSERT_TRUE(environment_.files.CreateFolder(program_folder_));
    ASSERT_TRUE(environment_.files.CreateFolder(documents_folder_));
    for (const char* name : {"PellumarxStructure.xml", "PellumarUIML.dtd"}) {
      const auto content = files::ReadWholeFile(std::string(PELLUMAR_DATA_DIR) + "/" + name);
      ASSERT_TRUE(content);
      ASSERT_TRUE(files::WriteWholeFile(program_folder_ + "/" + name, *content));
    }
    const std::string server_key = "HKCR\\CLSID\\" + platform::com::ToString(kClsidCUIML);
    ASSERT_EQ(
        environment_.registry.WriteString(server_key + "\\InprocServer32", "", FORMWEAVE_LIBRARY),
        platform::registry::kSuccess);
  }

  // Replaces the program folder's form-structure document.
  void WriteStructure(std::string_view xml) {
    ASSERT_TRUE(files::WriteWholeFile(program_folder_ + "/PellumarxStructure.xml", xml));
  }
  // Takes the program folder's form-structure document away.
  void RemoveStructure() {
    ASSERT_TRUE(files::DeleteFile(program_folder_ + "/PellumarxStructure.xml"));
  }

  // The setting becomes `value` for every control started from now on.
  void SetSetting(const SettingDefinition& setting, std::string_view value) {
    environment_.settings = environment_.settings.With(setting, value);
  }
  // What a control is handed: the test's loop and environment, and requests made through
  // requests_ (over HTTP unless the test makes them otherwise).
  ControlEnvironment Handed() { return {loop_, environment_.Get(), requests_.Factory()}; }
  // Waits up to `at_most` for the answer to the request the control holds, if any.
  void WaitForAnswer(std::chrono::milliseconds at_most) {
    if (ServiceRequest* request = requests_.Held()) {
      request->WaitForReadyState(platform::http::XmlHttpRequest::kDone, at_most);
    }
  }

  // Runs ACT! over `contacts` (nullopt: no open database), publishes its application object
  // unless `publish` is false, and places the control, which starts up.
  void Start(std::optional<act::ContactDatabase> contacts, bool publish = true) {
    session_ = act::Session::Start(std::move(contacts));
    StartOn(publish);
  }
  void Start(const act::fixtures::ContactFixture& fixture) {
    session_ = fixture.Start();
    StartOn(true);
  }
  // Places the control on the running session_.
  void StartOn(bool publish) {
    if (publish) publication_.emplace(act::PublishApplication(session_));
    events_ = act::EventControl::Create(session_, control_);
    control_.Place(events_);
  }

  // The user leaves the contact view and comes back: the control stops hearing ACT!'s events
  // and a new control starts over the same ACT!, registry and folders. From then on Control()
  // and the box helpers are the new control's.
  Pellumar& Restart() {
    events_->Unregister();
    restarted_ = std::make_unique<Pellumar>(Handed());
    events_ = act::EventControl::Create(session_, *restarted_);
    restarted_->Place(events_);
    return *restarted_;
  }
  // The control now shown: control_, or the one the last Restart started.
  Pellumar& Control() { return restarted_ ? *restarted_ : control_; }

  // ACT! goes to the contact `record_id` while the control does not hear ACT!'s events.
  void GoToUnheard(std::string_view record_id) {
    events_->Unregister();
    session_->GoToRecord(record_id);
    ASSERT_EQ(events_->Register(0), 1);
  }
  // The contact the control last showed, as ACT! learns it: ACT! goes to `away_id` unheard and
  // switches its view, and the control sends it back to that contact; `away_id` when the control
  // has shown none.
  std::string ContactSentBackTo(std::string_view away_id) {
    GoToUnheard(away_id);
    session_->UserSwitchView("Task List");
    return session_->CurrentRecordId();
  }

  ui::TextBox& Box(std::string_view name, int index = -1) {
    return Control().Form().Get<ui::TextBox>(name, index);
  }
  ui::Label& Label(std::string_view name) { return Control().Form().Get<ui::Label>(name); }
  // The user clicks the named control of the panel.
  void Click(std::string_view name) { Control().Form().Get<ui::Control>(name).HandleClick(); }
  // The user clicks the option button of address type `type`: Business, Personal or My Record.
  void ChooseAddressType(int type) {
    Control().Form().Get<ui::Control>("OpAddress", type).HandleClick();
  }
  ui::RichTextBox& Pane(int index) {
    return Control().Form().Get<ui::RichTextBox>("rtbStatus", index);
  }
  // Whether the server indicator shows the picture of `imgNet` element `element`.
  bool Shows(std::string_view indicator, int element) {
    ui::Form& form = Control().Form();
    return form.Get<ui::Image>(indicator).GetPicture() ==
           form.Get<ui::Image>("imgNet", element).GetPicture();
  }
  // The address the server list of the data folder names first, read with a cipher of its own.
  std::string FirstListedServer() {
    Servers reader;
    ControlTexts texts;
    texts.mstrCPERSONALFOLDER = data_folder_;
    return ReadServerList(environment_.Get(), reader, texts);
  }
  // The log's text, or "<missing>".
  std::string Log() const { return DataFile("Pellumar.log"); }
  // Writes a file of the data folder, which it creates when missing.
  void WriteDataFile(std::string_view name, std::string_view text) {
    ASSERT_TRUE(environment_.files.CreateFolder(data_folder_));
    ASSERT_TRUE(environment_.files.WriteWholeFile(data_folder_ + "/" + std::string(name), text));
  }
  // Writes My Record's files as a former verification saved them: the record in `slots`' My
  // Record slot with `choices`, the status record `status` and an empty saved answer.
  void WriteMyRecordFiles(const SlotTables& slots, const MyRecordChoices& choices,
                          std::string_view status) {
    WriteDataFile(kMyRecordFileName, MyRecordFileText(slots, choices));
    WriteDataFile(kMyRecordStatusFileName, std::string(status) + "\r\n");
    WriteDataFile(kMyRecordAnswerFileName, "<answer/>\r\n");
  }
  // Sets values of ACT!'s My Record key, each given by its name.
  void WriteMyRecordKey(
      std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    for (const auto& [name, value] : values) {
      ASSERT_EQ(environment_.registry.WriteString(kMyRecordKeyPath, name, value),
                platform::registry::kSuccess);
    }
  }
  // A value of ACT!'s My Record key, or "<missing>".
  std::string MyRecordKeyValue(std::string_view name) {
    std::string text = "<missing>";
    environment_.registry.ReadString(kMyRecordKeyPath, name, &text);
    return text;
  }
  // A file of the data folder, or "<missing>".
  std::string DataFile(std::string_view name) const {
    return environment_.files.ReadWholeFile(data_folder_ + "/" + std::string(name))
        .value_or("<missing>");
  }

  testing_support::TempDir dir_;
  const std::string program_files_ = dir_ / "Program Files";
  const std::string program_folder_ = dir_ / "Program Files/Quenlor/Pellumar";
  const std::string documents_folder_ = "/home/ann/Documents";
  const std::string data_folder_ = "/home/ann/Documents/Pellumar";
  testing_support::MemoryEnvironment environment_{InstallationSettings()
                                                      .With(settings::kServer1Host, "127.0.0.1:1")
                                                      .With(settings::kServer2Host, "127.0.0.1:2")};

  ui::RecordingMessageBoxSink boxes_;
  platform::time::VirtualClock clock_;
  ui::EventLoop loop_{clock_};
  HandedRequests requests_;
  Pellumar control_{Handed()};
  std::unique_ptr<Pellumar> restarted_;
  std::shared_ptr<act::Session> session_;
  std::optional<platform::com::Publication> publication_;
  std::shared_ptr<act::EventControl> events_;
};

// Two business contacts, "Ann Archer" of "Alpha Inc" first.
inline act::fixtures::ContactFixture TwoContacts() {
  act::fixtures::ContactFixture fixture;
  fixture
      .Contact(act::fixtures::BusinessContact("Alpha Inc", "Ann Archer", "1 Main St", "Boston",
                                              "MA", "02110", "USA", "6175550100"))
      .Contact(act::fixtures::BusinessContact("Beta LLC", "Bob Baker", "2 Elm St", "Denver", "CO",
                                              "80202", "USA", "3035550100"));
  return fixture;
}

}  // namespace pellumar::testing_control
