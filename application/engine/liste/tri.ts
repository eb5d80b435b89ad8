// List criteria kept by the module screen: the header click and the store order.
import type { CriteresListe } from '../liste';
import type { Fiche } from '../definitions/types';

/** A click on a column header: that column ascending, or the other direction when already sorted by it. */
export function triApresClic(criteres: CriteresListe, cle: string): Pick<CriteresListe, 'triColonne' | 'triSens'> {
  if (criteres.triColonne === cle) return { triColonne: cle, triSens: criteres.triSens === 'asc' ? 'desc' : 'asc' };
  return { triColonne: cle, triSens: 'asc' };
}

/** Store order: most recently modified first (the instants compare as text). */
export function trierParModification(fiches: readonly Fiche[]): Fiche[] {
  const texte = (v: unknown) => (v === undefined || v === null ? '' : String(v));
  return fiches.slice().sort((a, b) => {
    const x = texte(a.modifie_le);
    const y = texte(b.modifie_le);
    return x < y ? 1 : x > y ? -1 : 0;
  });
}
