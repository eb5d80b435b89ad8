// The snapshot answer for devices that ask for less: a validator of its content ("ETag"),
// 304 when the device already holds it, and a gzip body whose shared part is compressed once
// per content. A request that sends neither "If-None-Match" nor an "Accept-Encoding" that
// takes gzip gets the plain answer, byte for byte.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "reponse.hpp"

namespace korvex::partage {

// Whether an "Accept-Encoding" value takes gzip (by name or through "*", with a q above 0).
bool accepte_gzip(std::string_view encodages);

// Whether an "If-None-Match" value lists `etiquette` ("*" lists every one); weak tags ("W/")
// compare by their text.
bool etiquette_listee(std::string_view si_aucune, std::string_view etiquette);

class CacheSnapshot {
 public:
  // Turns the plain 200 snapshot answer into what the request asked for. Runs off the
  // sharing state's lock.
  void adapter(Reponse& reponse, const std::optional<std::string>& si_aucune, std::string_view encodages);

 private:
  struct Entree;
  std::shared_ptr<Entree> entree(const std::shared_ptr<const std::string>& suite);
  // The shared part as raw deflate with its last block closed, and its CRC, made once.
  const std::shared_ptr<const std::string>& compresser(Entree& cible);

  std::mutex verrou_;
  // The last two contents seen: a reader that took the older one just before a change does
  // not push the newer one out.
  std::array<std::shared_ptr<Entree>, 2> entrees_;
};

}  // namespace korvex::partage
