// The window's Content-Security-Policy: one policy, directives in a fixed order, the maker's
// hosts and the channel and interface origins taken from the product identity.
#include <string>

#include "asset.hpp"
#include "produit_config.hpp"

namespace korvex::assets {

const std::string& politique_securite_contenu() {
  static const std::string politique = [] {
    using namespace korvex::produit;
    auto deux_schemas = [](std::string_view hote) {
      return "http://" + std::string(hote) + " https://" + std::string(hote);
    };
    return std::string("default-src 'self' 'unsafe-inline' 'unsafe-eval' data: blob:; ") +
           "img-src 'self' data: blob:; " + "font-src 'self' data:; " + "connect-src 'self' https://" +
           std::string(hote_web) + " https://" + std::string(hote_web_usuel) + " ipc: " + deux_schemas(origine_canal) +
           " " + deux_schemas(origine_interface) + " http://127.0.0.1:* http://localhost:*";
  }();
  return politique;
}

}  // namespace korvex::assets
