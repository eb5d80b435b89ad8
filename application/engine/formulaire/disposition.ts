// Where each field of a form sits: the adaptive grid on wide screens, half or full rows on phones.
import type { FieldDefinition } from '../definitions/types';
import {
  miseEnPageFormulaire,
  PLACEMENT_DEFAUT,
  POURCENTAGE_DEFAUT_CREATION_RAPIDE,
  type PlacementChamp,
} from '../mise-en-page';

export type PlaceChamp = Pick<PlacementChamp, 'profil' | 'pourcentage' | 'ligne' | 'colonneMobile'>;

export const PLACE_PAR_DEFAUT: PlaceChamp = { ...PLACEMENT_DEFAUT, colonneMobile: 'full' };
export const PLACE_CREATION_RAPIDE: PlaceChamp = {
  ...PLACE_PAR_DEFAUT,
  pourcentage: POURCENTAGE_DEFAUT_CREATION_RAPIDE,
};

/** Field key → its place, for the visible fields of a form. */
export function disposerFormulaire(champs: readonly FieldDefinition[], devise: string): Map<string, PlaceChamp> {
  return new Map(miseEnPageFormulaire(champs, devise).map((p) => [p.cle, p]));
}
