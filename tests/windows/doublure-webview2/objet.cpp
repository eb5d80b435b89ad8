/*
 * Implements IUnknown for the double's objects, fills the slots of methods it does not play, and
 * tallies living objects by kind. creer and Tenu feed the tally through compter, liberer_reference
 * lowers it when an object dies, and a global's destructor writes what remains to the journal at
 * exit.
 */
#include "objet.hpp"

#include <map>

namespace doublure {
namespace {

std::map<std::string, int>& vivants() {
  // Never freed, so the table is still usable while static objects are being destroyed, Bilan
  // among them.
  static auto* table = new std::map<std::string, int>();
  return *table;
}

// A vtable call does not say which slot it came through, so each rank gets its own function; rank
// 3 is the first method after IUnknown's three.
template <std::size_t Rang>
HRESULT STDMETHODCALLTYPE non_jouee(Objet* objet) {
  journaliser({{"objet", objet->genre}, {"nonJouee", Rang}});
  return E_NOTIMPL;
}

template <std::size_t... Rangs>
constexpr std::array<Case, cases_max> tableau_non_jouees(std::index_sequence<Rangs...>) {
  return {reinterpret_cast<Case>(&non_jouee<Rangs>)...};
}

// At exit (the double is unloaded after the program's own objects are gone): what still lives.
struct Bilan {
  ~Bilan() {
    nlohmann::json restants = nlohmann::json::object();
    for (const auto& [genre, nombre] : vivants())
      if (nombre != 0) restants[genre] = nombre;
    journaliser({{"fin", true}, {"vivants", restants}, {"tachesEnAttente", taches_en_attente()}});
  }
} bilan;

}  // namespace

const std::array<Case, cases_max> cases_non_jouees = tableau_non_jouees(std::make_index_sequence<cases_max>());

void compter(const char* genre, int difference) { vivants()[genre] += difference; }

HRESULT STDMETHODCALLTYPE demander_interface(Objet* objet, REFIID iid, void** sortie) {
  if (sortie == nullptr) return E_POINTER;
  bool connue = IsEqualIID(iid, IID_IUnknown);
  for (const IID* connu : objet->interfaces) connue = connue || IsEqualIID(iid, *connu);
  if (!connue) {
    *sortie = nullptr;
    return E_NOINTERFACE;
  }
  // Every accepted interface shares one address and one count.
  ajouter_reference(objet);
  *sortie = objet;
  return S_OK;
}

ULONG STDMETHODCALLTYPE ajouter_reference(Objet* objet) { return static_cast<ULONG>(++objet->references); }

ULONG STDMETHODCALLTYPE liberer_reference(Objet* objet) {
  // Kept in a local because the object, and its `genre`, are gone after detruire.
  const LONG reste = --objet->references;
  if (reste == 0) {
    compter(objet->genre, -1);
    objet->detruire(objet);
  }
  return static_cast<ULONG>(reste);
}

LPWSTR copie_com(const std::wstring& texte) {
  auto* copie = static_cast<LPWSTR>(::CoTaskMemAlloc((texte.size() + 1) * sizeof(wchar_t)));
  if (copie != nullptr) std::wmemcpy(copie, texte.c_str(), texte.size() + 1);
  return copie;
}

}  // namespace doublure
