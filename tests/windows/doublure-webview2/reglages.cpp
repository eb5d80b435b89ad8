// The view's settings: every switch the layer sets is recorded, and the interfaces answered
// stop at the version the scenario gives (an older Runtime answers fewer).
#include <algorithm>
#include <map>

#include "vue.hpp"

namespace doublure {
namespace {

// Holds just the switches that were written, keyed by property name such as "IsScriptEnabled"; a
// missing key means the default.
struct Reglages : Objet {
  std::map<std::string, BOOL> valeurs;
};

// Reads leave no line in the journal; writes do.
BOOL lire(ICoreWebView2Settings9* reglages, const char* nom) {
  const auto& valeurs = de<Reglages>(reglages)->valeurs;
  const auto trouvee = valeurs.find(nom);
  // The engine's defaults: everything on.
  return trouvee != valeurs.end() ? trouvee->second : TRUE;
}

// With IsScriptEnabled set to FALSE, the journal gets "put_IsScriptEnabled" and false, and later
// reads return FALSE instead of the default.
void ecrire(ICoreWebView2Settings9* reglages, const char* nom, BOOL valeur) {
  journaliser({{"objet", "reglages"}, {"appel", std::string("put_") + nom}, {"valeur", valeur != FALSE}});
  de<Reglages>(reglages)->valeurs[nom] = valeur;
}

}  // namespace

// The object has the full version 9 vtable whatever `version` is. Later settings interfaces append
// their slots to the earlier ones, so the same pointer serves as the base interface; `version`
// limits only what QueryInterface accepts.
ICoreWebView2Settings* creer_reglages(int version) {
  static auto* v = [] {
    auto* v = vtable_de_base<ICoreWebView2Settings9Vtbl>();
// The property name is turned into the map key for both accessors, so a getter finds what its
// setter stored.
#define KORVEX_REGLAGE(Nom)                                                                   \
  v->get_##Nom = [](ICoreWebView2Settings9* r, BOOL* s) { return *s = lire(r, #Nom), S_OK; }; \
  v->put_##Nom = [](ICoreWebView2Settings9* r, BOOL valeur) { return ecrire(r, #Nom, valeur), S_OK; };
    KORVEX_REGLAGE(IsScriptEnabled)
    KORVEX_REGLAGE(IsWebMessageEnabled)
    KORVEX_REGLAGE(AreDefaultScriptDialogsEnabled)
    KORVEX_REGLAGE(IsStatusBarEnabled)
    KORVEX_REGLAGE(AreDevToolsEnabled)
    KORVEX_REGLAGE(AreDefaultContextMenusEnabled)
    KORVEX_REGLAGE(AreHostObjectsAllowed)
    KORVEX_REGLAGE(IsZoomControlEnabled)
    KORVEX_REGLAGE(IsBuiltInErrorPageEnabled)
    KORVEX_REGLAGE(AreBrowserAcceleratorKeysEnabled)
    KORVEX_REGLAGE(IsPasswordAutosaveEnabled)
    KORVEX_REGLAGE(IsGeneralAutofillEnabled)
    KORVEX_REGLAGE(IsPinchZoomEnabled)
    KORVEX_REGLAGE(IsSwipeNavigationEnabled)
    KORVEX_REGLAGE(IsReputationCheckingRequired)
    KORVEX_REGLAGE(IsNonClientRegionSupportEnabled)
#undef KORVEX_REGLAGE
    return v;
  }();
  // Position is version minus one: the prefix taken below relies on this order.
  static const std::vector<const IID*> versions = {
      &IID_ICoreWebView2Settings,  &IID_ICoreWebView2Settings2, &IID_ICoreWebView2Settings3,
      &IID_ICoreWebView2Settings4, &IID_ICoreWebView2Settings5, &IID_ICoreWebView2Settings6,
      &IID_ICoreWebView2Settings7, &IID_ICoreWebView2Settings8, &IID_ICoreWebView2Settings9};
  // Clamped so the base interface is always answered and the prefix stays inside the list: 0
  // becomes 1 and 12 becomes 9. With 4, a query for Settings5 gets E_NOINTERFACE.
  const auto nombre = static_cast<std::size_t>(std::clamp(version, 1, 9));
  auto* objet = creer<Reglages>(v, "reglages", {versions.begin(), versions.begin() + nombre});
  return comme<ICoreWebView2Settings>(objet);
}

}  // namespace doublure
