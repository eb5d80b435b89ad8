// Small COM helpers for the WebView2 layer: every interface held by Microsoft::WRL::ComPtr, and
// the SDK's completion and event handlers made from a lambda.
#pragma once
#include <windows.h>
#include <wrl/client.h>

#include <atomic>
#include <string>
#include <utility>

namespace korvex::plateforme {

using Microsoft::WRL::ComPtr;

// A handler object for one of the SDK's handler interfaces: reference counted, answering its
// own interface and IUnknown, its Invoke forwarded to the lambda.
template <typename Interface, typename Fonction, typename Signature>
class Gestionnaire;

template <typename Interface, typename Fonction, typename... Arguments>
class Gestionnaire<Interface, Fonction, HRESULT (STDMETHODCALLTYPE Interface::*)(Arguments...)> final
    : public Interface {
 public:
  Gestionnaire(const IID& iid, Fonction fonction) : iid_(iid), fonction_(std::move(fonction)) {}

  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG reste = --references_;
    if (reste == 0) delete this;
    return reste;
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** objet) override {
    if (objet == nullptr) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, iid_)) {
      *objet = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *objet = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE Invoke(Arguments... arguments) override { return fonction_(arguments...); }

 private:
  std::atomic<ULONG> references_{1};
  const IID iid_;
  Fonction fonction_;
};

// The handler for `Interface` (whose IID the SDK's header defines as IID_<Interface>).
template <typename Interface, typename Fonction>
ComPtr<Interface> gestionnaire(const IID& iid, Fonction fonction) {
  ComPtr<Interface> objet;
  objet.Attach(new Gestionnaire<Interface, Fonction, decltype(&Interface::Invoke)>(iid, std::move(fonction)));
  return objet;
}

// A text the SDK allocated with CoTaskMemAlloc, freed when it goes.
class TexteCom {
 public:
  TexteCom() = default;
  TexteCom(const TexteCom&) = delete;
  TexteCom& operator=(const TexteCom&) = delete;
  ~TexteCom() { ::CoTaskMemFree(texte_); }
  LPWSTR* adresse() { return &texte_; }
  std::wstring valeur() const { return texte_ != nullptr ? std::wstring(texte_) : std::wstring(); }

 private:
  LPWSTR texte_ = nullptr;
};

}  // namespace korvex::plateforme
