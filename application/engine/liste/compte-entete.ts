// The header count of the list: how many records show, whether they are only examples,
// and whether the user may only read them.
import type { Fiche } from '../definitions/types';

export function seulementDesExemples(affichees: readonly Fiche[]): boolean {
  return affichees.length > 0 && affichees.every((f) => f.est_exemple === true);
}

export function compteEntete(affichees: readonly Fiche[], peutEcrire: boolean): string {
  const n = affichees.length;
  return (
    `${n}${n > 1 ? ' éléments' : ' élément'}` +
    (seulementDesExemples(affichees) ? ' (exemples)' : '') +
    (peutEcrire ? '' : ' · Lecture seule')
  );
}
