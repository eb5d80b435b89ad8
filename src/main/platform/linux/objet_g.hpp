// Move-only holders for toolkit objects, so that no path forgets a reference.
#pragma once
#include <glib-object.h>

#include <memory>
#include <utility>

namespace korvex::plateforme {

// Owns one full reference to a GObject.
template <typename T>
class ObjetG {
 public:
  ObjetG() = default;
  explicit ObjetG(T* objet) : objet_(objet) {}
  ObjetG(const ObjetG&) = delete;
  ObjetG& operator=(const ObjetG&) = delete;
  ObjetG(ObjetG&& autre) noexcept : objet_(std::exchange(autre.objet_, nullptr)) {}
  ObjetG& operator=(ObjetG&& autre) noexcept {
    if (this != &autre) remplacer(std::exchange(autre.objet_, nullptr));
    return *this;
  }
  ~ObjetG() { remplacer(nullptr); }

  // Takes a reference on a floating object (widgets) or on one owned elsewhere.
  static ObjetG adopter(T* objet) { return ObjetG(static_cast<T*>(g_object_ref_sink(objet))); }

  T* get() const { return objet_; }
  explicit operator bool() const { return objet_ != nullptr; }

 private:
  void remplacer(T* objet) {
    if (objet_) g_object_unref(objet_);
    objet_ = objet;
  }
  T* objet_ = nullptr;
};

// Holder for a boxed or plain C value with its own release function.
template <typename T, void (*Liberer)(T*)>
struct Liberateur {
  void operator()(T* valeur) const { Liberer(valeur); }
};
template <typename T, void (*Liberer)(T*)>
using PossedeG = std::unique_ptr<T, Liberateur<T, Liberer>>;

}  // namespace korvex::plateforme
