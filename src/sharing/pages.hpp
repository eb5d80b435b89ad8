// The application's pages and files as the sharing server serves them to browsers.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reponse.hpp"

namespace korvex::partage {

struct FichierPage {
  std::shared_ptr<const std::string> octets;
  std::string type;
};

// Where the application's files come from: the asset table built into the host, or a folder.
class SourcePages {
 public:
  virtual ~SourcePages() = default;
  // `chemin` is relative, without leading "/"; a path that `chemin_relatif_sur` refuses is not found.
  virtual std::optional<FichierPage> trouver(std::string_view chemin) const = 0;
};

// Files of a folder, read at each request; a relative folder is taken from the process's
// working folder at that moment.
class SourceDossier : public SourcePages {
 public:
  explicit SourceDossier(std::filesystem::path racine) : racine_(std::move(racine)) {}
  std::optional<FichierPage> trouver(std::string_view chemin) const override;

 private:
  std::filesystem::path racine_;
};

// The first source that has the file wins.
class SourcesEnChaine : public SourcePages {
 public:
  explicit SourcesEnChaine(std::vector<std::shared_ptr<const SourcePages>> sources) : sources_(std::move(sources)) {}
  std::optional<FichierPage> trouver(std::string_view chemin) const override;

 private:
  std::vector<std::shared_ptr<const SourcePages>> sources_;
};

// Media type of a file found in a folder, by the end of its name.
std::string_view type_media_dossier(std::string_view nom);

inline constexpr std::string_view marqueur_hote = R"(<meta name="korvex-wifi-host" content="1" />)";

// GET or HEAD of a path that no API route took.
Reponse servir_page(const SourcePages& source, std::string_view chemin);

}  // namespace korvex::partage
