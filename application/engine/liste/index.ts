export { normaliserRecherche, texteRecherche } from './recherche';
export { calculerListeAffichee, trierFiches, TOUS_STATUTS } from './liste-affichee';
export type { CriteresListe } from './liste-affichee';
export { fichesPourIndicateurs, valeursIndicateurs, afficherIndicateur, couleurBadge } from './indicateurs';
export type { CouleurBadge } from './indicateurs';
export { colonnesEtroites } from './colonnes-etroites';
export type { ColonneEtroite, Alignement } from './colonnes-etroites';
