// The commands the page may call, as data: each name with the arguments it expects and the
// function that answers it. Arguments are checked here, once, before any function runs.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "dispatcher.hpp"
#include "resultat.hpp"

namespace korvex {

enum class TypeArgument { Texte, Booleen, Entier };

struct Argument {
  std::string cle;
  TypeArgument type;
  // Bounds, inclusive, read only for integers.
  std::int64_t minimum = 0;
  std::int64_t maximum = 0;

  static Argument texte(std::string cle) { return {std::move(cle), TypeArgument::Texte}; }
  static Argument booleen(std::string cle) { return {std::move(cle), TypeArgument::Booleen}; }
  static Argument entier(std::string cle, std::int64_t minimum, std::int64_t maximum) {
    return {std::move(cle), TypeArgument::Entier, minimum, maximum};
  }
};

// Receives the argument object already checked: every declared key is present with its type.
using Action = std::function<Resultat<nlohmann::json>(const nlohmann::json& arguments)>;

struct Commande {
  std::string nom;
  std::vector<Argument> arguments;
  Action action;
};

// The registry a dispatcher answers from. Each area adds its commands with a function of
// its own (for example `ajouter_commandes_fichiers(table, ...)`), and may hand the table the
// objects its commands use so they live exactly as long as the commands.
class TableCommandes {
 public:
  TableCommandes() = default;
  TableCommandes(const TableCommandes&) = delete;
  TableCommandes& operator=(const TableCommandes&) = delete;
  ~TableCommandes();

  // A second command of the same name is a programming error: std::logic_error.
  void ajouter(Commande commande);
  const Commande* trouver(const std::string& nom) const;

  // Keeps `objet` alive until the table is destroyed (after its commands) and returns it.
  template <typename T>
  T& conserver(std::unique_ptr<T> objet) {
    T& reference = *objet;
    objets_.push_back(std::shared_ptr<void>(std::move(objet)));
    return reference;
  }

  // Work to do once when the dispatcher stops (for example stopping a server), run in the
  // reverse order of registration.
  void a_la_fin(std::function<void()> fermeture);
  void terminer();

 private:
  // Declared first so it is destroyed last: commands refer to these objects.
  std::vector<std::shared_ptr<void>> objets_;
  std::vector<std::function<void()>> fermetures_;
  std::map<std::string, Commande, std::less<>> commandes_;
};

// The French refusal for an argument object that does not match the command, or nothing.
std::optional<std::string> verifier_arguments(const Commande& commande, const nlohmann::json& arguments);

// Answers from a table: unknown names and malformed arguments are refused, exceptions stop here.
class DispatcherTable : public Dispatcher {
 public:
  DispatcherTable() = default;
  ~DispatcherTable() override;

  TableCommandes& table() { return table_; }
  Resultat<nlohmann::json> executer(const std::string& nom, const nlohmann::json& arguments) override;
  void terminer() { table_.terminer(); }

 private:
  TableCommandes table_;
};

}  // namespace korvex
