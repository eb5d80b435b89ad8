export { profilChamp } from './profils';
export type { ProfilChamp, ProfilLargeur } from './profils';
export {
  miseEnPageFormulaire,
  pourcentagesLigne,
  PLACEMENT_DEFAUT,
  POURCENTAGE_DEFAUT_CREATION_RAPIDE,
} from './grille';
export type { PlacementChamp } from './grille';
