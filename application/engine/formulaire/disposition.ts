// Where each field of a form sits: the adaptive grid on wide screens, half or full rows on phones.
import { apparierMobile } from '../champs/libelles';
import type { FieldDefinition } from '../definitions/types';
import { disposerChamps } from '../mise-en-page';

export interface PlaceChamp {
  profil: string;
  pourcentage: number;
  /** Row number, from 1; 0 when the field has no computed place. */
  ligne: number;
  colonneMobile: 'half' | 'full';
}

export const PLACE_PAR_DEFAUT: PlaceChamp = { profil: 'modere', pourcentage: 25, ligne: 0, colonneMobile: 'full' };
export const PLACE_CREATION_RAPIDE: PlaceChamp = { ...PLACE_PAR_DEFAUT, pourcentage: 50 };

export function disposerFormulaire(champs: readonly FieldDefinition[], devise: string): Map<string, PlaceChamp> {
  const places = new Map<string, PlaceChamp>();
  const mobiles = apparierMobile(champs, devise);
  const grille = disposerChamps(champs);
  champs.forEach((champ, i) => {
    const place = grille.find((p) => p.cle === champ.cle);
    places.set(champ.cle, {
      profil: place?.profil ?? PLACE_PAR_DEFAUT.profil,
      pourcentage: place?.pourcentage ?? PLACE_PAR_DEFAUT.pourcentage,
      ligne: place?.ligne ?? PLACE_PAR_DEFAUT.ligne,
      colonneMobile: mobiles[i] ?? 'full',
    });
  });
  return places;
}
