#pragma once
// Test double of the display during an exchange: it hands the service client a contact with every
// verification ticked and records, in order, what the client tells it about the request and how
// it went ("ShowAnswerRefused(Not Found, both panes)"). The boxes, indicators and timers' displays
// it is asked to show are not recorded.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "view/display/exchange_display.h"

namespace pellumar {

class FakeExchangeDisplay final : public ExchangeDisplay {
 public:
  // What the client reads.
  VerifyChecks checks{.chkAddressVerify = true, .chkNameVerify = true, .chkPhoneVerify = true};
  ContactBoxes contact;
  std::int16_t time_out_seconds = 30;
  int attempts = 2;

  // What the client told, in order.
  std::vector<std::string> told;

  VerifyChecks TickedChecks() const override { return checks; }
  ContactBoxes ShownContact() const override { return contact; }
  std::int16_t TimeOutSetting() const override { return time_out_seconds; }
  int AttemptsSetting() const override { return attempts; }

  void SetStatusRecord(std::string_view record) override {
    Tell("SetStatusRecord(" + std::string(record) + ")");
  }
  void ShowRequestSent() override { Tell("ShowRequestSent"); }
  void ShowAnswerRefused(std::string_view message, bool both_verdict_panes) override {
    Tell("ShowAnswerRefused(" + std::string(message) +
         (both_verdict_panes ? ", both panes)" : ", second pane)"));
  }
  void ShowUnparsableAnswer(std::string_view message) override {
    Tell("ShowUnparsableAnswer(" + std::string(message) + ")");
  }
  void ShowTimedOut(std::string_view message) override {
    Tell("ShowTimedOut(" + std::string(message) + ")");
  }
  void ShowCommunicationError(std::string_view cause) override {
    Tell("ShowCommunicationError(" + std::string(cause) + ")");
  }
  void ShowTryingNextServer(std::string_view cause) override {
    Tell("ShowTryingNextServer(" + std::string(cause) + ")");
  }
  void ShowServersUnavailable(std::string_view cause, std::string_view support_phone) override {
    Tell("ShowServersUnavailable(" + std::string(cause) + ", " + std::string(support_phone) + ")");
  }

  void ResetResultBoxes() override {}
  void SetAddressFontBold(bool) override {}
  void ResetStatusPanes() override {}
  void ShowContact(const ContactBoxes& boxes) override { contact = boxes; }
  void TickAddressVerify(bool ticked) override { checks.chkAddressVerify = ticked; }
  void SetPollInterval(int) override {}
  std::int16_t ShownServerPicture(std::int16_t) const override { return 0; }
  void ShowServerPicture(std::int16_t, std::int16_t) override {}
  void ShowServerPictures(std::int16_t, std::int16_t) override {}
  void SetResultBox(ResultBox, std::string_view) override {}
  void MarkNameBox(std::optional<bool>, std::optional<platform::ui::draw::Color>,
                   std::optional<platform::ui::draw::Color>) override {}
  void ShowTimeOutCaption(std::string_view) override {}
  void ShowBatchProgress(std::int16_t) override {}
  void HideBatchProgress() override {}
  void ShowContactTime(std::string_view) override {}

 private:
  void Tell(std::string what) { told.push_back(std::move(what)); }
};

}  // namespace pellumar
