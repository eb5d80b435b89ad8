/*
 * Keeps the commands by name and answers calls to them. A call goes through executer, which finds
 * the command, has its arguments checked against the declared list, and only then runs its action,
 * turning exceptions into an Erreur. Closures registered for the end are run by terminer, which
 * both destructors also call, so an explicit stop beforehand is optional.
 */
#include "table_commandes.hpp"

#include <cstdint>
#include <exception>
#include <stdexcept>

namespace korvex {

namespace {

std::string prefixe(const std::string& nom) { return "Commande " + nom + " : "; }

bool entier_dans(const nlohmann::json& valeur, const Argument& argument) {
  if (!valeur.is_number_integer()) return false;
  // JSON integers may be stored unsigned. Without this test 9223372036854775808 would turn
  // negative in the conversion below and could pass a range that admits negative numbers.
  if (valeur.is_number_unsigned() && valeur.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return false;
  const auto v = valeur.get<std::int64_t>();
  return v >= argument.minimum && v <= argument.maximum;
}

std::string type_attendu(const Argument& argument) {
  switch (argument.type) {
    case TypeArgument::Texte:
      return "un texte";
    case TypeArgument::Booleen:
      return "un booléen";
    case TypeArgument::Entier:
      return "un entier entre " + std::to_string(argument.minimum) + " et " + std::to_string(argument.maximum);
  }
  return {};
}

bool du_bon_type(const nlohmann::json& valeur, const Argument& argument) {
  switch (argument.type) {
    case TypeArgument::Texte:
      return valeur.is_string();
    case TypeArgument::Booleen:
      return valeur.is_boolean();
    case TypeArgument::Entier:
      return entier_dans(valeur, argument);
  }
  return false;
}

}  // namespace

// The closures run in the destructor's body, before any member is destroyed, so they can still use
// the kept objects.
TableCommandes::~TableCommandes() { terminer(); }

void TableCommandes::ajouter(Commande commande) {
  // Copied first, since the command is moved away on the next line and the error message still
  // needs the name. On a duplicate the earlier command stays registered.
  const std::string nom = commande.nom;
  if (!commandes_.emplace(nom, std::move(commande)).second) {
    throw std::logic_error("commande déjà enregistrée : " + nom);
  }
}

const Commande* TableCommandes::trouver(const std::string& nom) const {
  const auto trouvee = commandes_.find(nom);
  // The pointer stays valid when other commands are added, because map nodes do not move.
  return trouvee == commandes_.end() ? nullptr : &trouvee->second;
}

void TableCommandes::a_la_fin(std::function<void()> fermeture) { fermetures_.push_back(std::move(fermeture)); }

void TableCommandes::terminer() {
  // Taken out first so a second call, or the destructor, runs nothing again.
  auto fermetures = std::move(fermetures_);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly. A closure
  // registered while the others run lands here and waits for the next call.
  fermetures_.clear();
  for (auto it = fermetures.rbegin(); it != fermetures.rend(); ++it) {
    try {
      (*it)();
    } catch (const std::exception&) {
      // Stopping goes on for the others: there is nobody left to tell.
    }
  }
}

std::optional<std::string> verifier_arguments(const Commande& commande, const nlohmann::json& arguments) {
  if (!arguments.is_null() && !arguments.is_object()) {
    return prefixe(commande.nom) + "les arguments doivent être un objet";
  }
  // Null arguments pass the check above but fail here on the first declared one, so null suits
  // only commands that declare none. Undeclared keys are ignored.
  for (const auto& argument : commande.arguments) {
    if (!arguments.is_object() || !arguments.contains(argument.cle)) {
      return prefixe(commande.nom) + "argument « " + argument.cle + " » manquant";
    }
    if (!du_bon_type(arguments.at(argument.cle), argument)) {
      return prefixe(commande.nom) + "argument « " + argument.cle + " » doit être " + type_attendu(argument);
    }
  }
  return std::nullopt;
}

DispatcherTable::~DispatcherTable() { table_.terminer(); }

Resultat<nlohmann::json> DispatcherTable::executer(const std::string& nom, const nlohmann::json& arguments) {
  const Commande* commande = table_.trouver(nom);
  if (commande == nullptr) return Erreur{"Commande inconnue : " + nom};
  if (auto refus = verifier_arguments(*commande, arguments)) return Erreur{std::move(*refus)};
  // Commands without arguments may be called with none at all.
  static const nlohmann::json aucun = nlohmann::json::object();
  try {
    return commande->action(arguments.is_null() ? aucun : arguments);
  } catch (const std::exception& e) {
    return Erreur{"Commande " + nom + " impossible : " + e.what()};
  } catch (...) {
    return Erreur{"Commande " + nom + " impossible : erreur inattendue"};
  }
}

}  // namespace korvex
