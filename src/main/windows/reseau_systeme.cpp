// The connected networks' categories through Windows' network list (COM). Every failure reads
// as no network: the page then says nothing rather than something false.
#include <windows.h>
// After windows.h, which it needs.
#include <netlistmgr.h>

#include "reseau.hpp"

namespace korvex {
namespace {

static_assert(NLM_NETWORK_CATEGORY_PUBLIC == RESEAU_PUBLIC && NLM_NETWORK_CATEGORY_PRIVATE == RESEAU_PRIVE &&
              NLM_NETWORK_CATEGORY_DOMAIN_AUTHENTICATED == RESEAU_DOMAINE);

template <typename T>
class Com {
 public:
  Com() = default;
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
  ~Com() {
    if (objet_ != nullptr) objet_->Release();
  }
  T* operator->() const { return objet_; }
  T** adresse() { return &objet_; }

 private:
  T* objet_ = nullptr;
};

// COM for this thread while the reading lasts. The window's thread has it already (the web
// view needs it); the harness's has not.
class ApartementCom {
 public:
  ApartementCom() : resultat_(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ApartementCom(const ApartementCom&) = delete;
  ApartementCom& operator=(const ApartementCom&) = delete;
  ~ApartementCom() {
    if (SUCCEEDED(resultat_)) ::CoUninitialize();
  }
  // RPC_E_CHANGED_MODE: the thread is in another apartment, where COM works as well.
  bool pret() const { return SUCCEEDED(resultat_) || resultat_ == RPC_E_CHANGED_MODE; }

 private:
  HRESULT resultat_;
};

}  // namespace

std::vector<int> categories_reseaux_connectes() {
  std::vector<int> categories;
  const ApartementCom com;
  if (!com.pret()) return categories;
  Com<INetworkListManager> liste;
  if (FAILED(::CoCreateInstance(__uuidof(NetworkListManager), nullptr, CLSCTX_ALL, __uuidof(INetworkListManager),
                                reinterpret_cast<void**>(liste.adresse()))))
    return categories;
  Com<IEnumNetworks> reseaux;
  if (FAILED(liste->GetNetworks(NLM_ENUM_NETWORK_CONNECTED, reseaux.adresse()))) return categories;
  for (;;) {
    Com<INetwork> reseau;
    ULONG lus = 0;
    if (reseaux->Next(1, reseau.adresse(), &lus) != S_OK || lus != 1) break;
    NLM_NETWORK_CATEGORY categorie{};
    if (SUCCEEDED(reseau->GetCategory(&categorie))) categories.push_back(static_cast<int>(categorie));
  }
  return categories;
}

}  // namespace korvex
