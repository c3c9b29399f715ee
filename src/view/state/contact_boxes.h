#pragma once
// The texts of the contact boxes (element `mintPanel` of their arrays), as the request
// preparation, the classification and the write-back read them.

#include <string>

namespace pellumar {

struct ContactBoxes {
  std::string txtCF_Name;
  std::string txtCF_Company;
  std::string txtCF_Address1;
  std::string txtCF_City;
  std::string txtCF_State;
  std::string txtCF_Zip;
  std::string txtCF_Country;
  std::string rtbCF_Phone;  // the phone rich-text box's plain text
};

}  // namespace pellumar
