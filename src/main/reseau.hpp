// The category Windows gives the network the PC is connected to: its firewall lets the phones
// reach the sharing server only on a network marked Private.
#pragma once
#include <span>
#include <string_view>
#include <vector>

namespace korvex {

enum class CategorieReseau { Privee, Publique, Domaine, Inconnue };

// The values the system gives each connected network (Windows' own numbering: 0 public,
// 1 private, 2 domain); any other value is not understood and left out.
inline constexpr int RESEAU_PUBLIC = 0;
inline constexpr int RESEAU_PRIVE = 1;
inline constexpr int RESEAU_DOMAINE = 2;

// One answer for all the connected networks. A private one wins: the phones can join through
// it, and a second adapter (a virtual machine's, a VPN's) is often public. Then domain, then
// public. None connected, or none understood: unknown.
CategorieReseau categorie_des_reseaux(std::span<const int> categories);

// "privee", "publique", "domaine" or "inconnue", as the page receives it.
std::string_view texte_categorie(CategorieReseau categorie);

// The categories of the networks connected now, read from the system; none where the system
// does not say (Linux, or Windows refusing to answer).
std::vector<int> categories_reseaux_connectes();

}  // namespace korvex
