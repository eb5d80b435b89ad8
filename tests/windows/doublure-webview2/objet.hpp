// The double's COM objects, written against the C form of the SDK's own WebView2.h: each
// object starts with the vtable pointer of its interface, so an interface pointer is the
// object's address. Every vtable starts filled with slots that only record that a method the
// double does not play was called; the played ones are then set by name, and the compiler
// checks each against the header's declaration.
#pragma once
#define CINTERFACE
#define COBJMACROS
#include <windows.h>
// After windows.h, which it needs.
#include <WebView2.h>

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "journal.hpp"

namespace doublure {

struct Objet {
  const void* vtable = nullptr;
  LONG references = 1;
  const char* genre = "";
  // The interfaces this object answers besides IUnknown.
  std::vector<const IID*> interfaces;
  void (*detruire)(Objet*) = nullptr;
};

// Counts what the double handed out and still lives; read at exit.
void compter(const char* genre, int difference);

HRESULT STDMETHODCALLTYPE demander_interface(Objet* objet, REFIID iid, void** sortie);
ULONG STDMETHODCALLTYPE ajouter_reference(Objet* objet);
ULONG STDMETHODCALLTYPE liberer_reference(Objet* objet);

inline constexpr std::size_t cases_max = 128;
using Case = void (*)();
// The slot `rang` of any vtable: records its rank and the object's kind.
extern const std::array<Case, cases_max> cases_non_jouees;

template <typename Vtable>
Vtable* vtable_de_base() {
  static_assert(sizeof(Vtable) / sizeof(Case) <= cases_max);
  auto* vtable = new Vtable;
  auto* cases = reinterpret_cast<Case*>(vtable);
  for (std::size_t i = 0; i < sizeof(Vtable) / sizeof(Case); ++i) cases[i] = cases_non_jouees[i];
  // IUnknown's three slots are the same for every object: only the first argument's type differs.
  vtable->QueryInterface = reinterpret_cast<decltype(vtable->QueryInterface)>(&demander_interface);
  vtable->AddRef = reinterpret_cast<decltype(vtable->AddRef)>(&ajouter_reference);
  vtable->Release = reinterpret_cast<decltype(vtable->Release)>(&liberer_reference);
  return vtable;
}

// A new object of type T (derived from Objet), one reference held by the caller.
template <typename T>
T* creer(const void* vtable, const char* genre, std::vector<const IID*> interfaces) {
  auto* objet = new T();
  objet->vtable = vtable;
  objet->genre = genre;
  objet->interfaces = std::move(interfaces);
  objet->detruire = [](Objet* o) { delete static_cast<T*>(o); };
  compter(genre, +1);
  return objet;
}

// The object behind an interface pointer the double made.
template <typename T, typename Interface>
T* de(Interface* pointeur) {
  return static_cast<T*>(reinterpret_cast<Objet*>(pointeur));
}

template <typename Interface, typename T>
Interface* comme(T* objet) {
  return reinterpret_cast<Interface*>(static_cast<Objet*>(objet));
}

// A handler of the layer held by the double: one reference, released with the holder.
template <typename Interface>
class Tenu {
 public:
  Tenu() = default;
  explicit Tenu(Interface* pointeur) : pointeur_(pointeur) {
    if (pointeur_ != nullptr) {
      pointeur_->lpVtbl->AddRef(pointeur_);
      compter("gestionnaire de l'hôte", +1);
    }
  }
  Tenu(const Tenu& autre) : Tenu(autre.pointeur_) {}
  Tenu& operator=(Tenu autre) {
    std::swap(pointeur_, autre.pointeur_);
    return *this;
  }
  ~Tenu() { vider(); }
  void vider() {
    if (pointeur_ == nullptr) return;
    auto* pointeur = std::exchange(pointeur_, nullptr);
    pointeur->lpVtbl->Release(pointeur);
    compter("gestionnaire de l'hôte", -1);
  }
  Interface* get() const { return pointeur_; }
  explicit operator bool() const { return pointeur_ != nullptr; }

 private:
  Interface* pointeur_ = nullptr;
};

// Texts given to the layer are allocated as the SDK does, with CoTaskMemAlloc.
LPWSTR copie_com(const std::wstring& texte);

}  // namespace doublure
