// The command line Windows gives the opener: what cmd reads must be exactly the target.
#include <gtest/gtest.h>

#include "ouverture.hpp"

namespace korvex {
namespace {

TEST(LigneCommande, GuillemetsSeulementOuIlLeFaut) {
  const struct {
    std::vector<std::string> arguments;
    const char* attendue;
  } cas[] = {
      {{"cmd", "/C", "start", "", "C:\\Users\\Awa\\Documents\\KORVEX Siphonix\\Reçu Séné.pdf"},
       "cmd /C start \"\" \"C:\\Users\\Awa\\Documents\\KORVEX Siphonix\\Reçu Séné.pdf\""},
      // "&" and "%" inside the quotes stay text for cmd: the message is not cut.
      {{"cmd", "/C", "start", "", "https://wa.me/242060000000?text=Devis%20n%C2%B01&b=2"},
       "cmd /C start \"\" \"https://wa.me/242060000000?text=Devis%20n%C2%B01&b=2\""},
      {{"cmd", "/C", "start", "", "C:/plain.pdf"}, "cmd /C start \"\" C:/plain.pdf"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.attendue);
    EXPECT_EQ(ligne_commande(c.arguments), c.attendue);
  }
}

}  // namespace
}  // namespace korvex
