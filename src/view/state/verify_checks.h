#pragma once
// Which kinds of verification are on: the panel's three verify check boxes, each on when ticked.

namespace pellumar {

struct VerifyChecks {
  bool chkAddressVerify = false;
  bool chkNameVerify = false;
  bool chkPhoneVerify = false;
};

}  // namespace pellumar
