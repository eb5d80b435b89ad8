// A value or a French error text: failures are values across the host.
#pragma once
#include <string>
#include <utility>
#include <variant>

namespace korvex {

struct Erreur {
  std::string message;
};

template <typename T>
class [[nodiscard]] Resultat {
 public:
  Resultat(T valeur) : contenu_(std::move(valeur)) {}
  Resultat(Erreur erreur) : contenu_(std::move(erreur)) {}

  bool ok() const { return std::holds_alternative<T>(contenu_); }
  explicit operator bool() const { return ok(); }
  T& valeur() { return std::get<T>(contenu_); }
  const T& valeur() const { return std::get<T>(contenu_); }
  const std::string& erreur() const { return std::get<Erreur>(contenu_).message; }

 private:
  std::variant<T, Erreur> contenu_;
};

struct Rien {};

}  // namespace korvex
