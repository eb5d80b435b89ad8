// The displayed list: status filter, accent-blind search, then a stable sort whose kind
// (number, date, text) follows the column's field type.
import { cleTriDate } from '../champs/dates';
import { nombreOuZero } from '../champs/nombres';
import { estMontantListe } from '../champs/montants';
import { champStatut, trouverChamp, typeChamp } from '../definitions';
import type { Fiche, FieldDefinition, ModuleDefinition, SensTri } from '../definitions/types';
import { normaliserRecherche, texteRecherchable } from './recherche';

export const FILTRE_TOUS = 'TOUS';

export interface CriteresListe {
  recherche: string;
  filtreStatut: string;
  triColonne: string | null;
  triSens: SensTri;
}

export type ModeTri = 'nombre' | 'date' | 'texte';

export function modeTri(champ: FieldDefinition | undefined): ModeTri {
  if (!champ) return 'texte';
  const type = typeChamp(champ);
  if (estMontantListe(champ) || type === 'entier' || type === 'decimal') return 'nombre';
  if (type === 'date') return 'date';
  return 'texte';
}

const collation = new Intl.Collator('fr');

function texte(valeur: unknown): string {
  return valeur === undefined || valeur === null ? '' : String(valeur);
}

function trier(fiches: Fiche[], champ: FieldDefinition | undefined, cle: string, sens: SensTri): Fiche[] {
  const mode = modeTri(champ);
  const signe = sens === 'asc' ? 1 : -1;
  // Each key is computed once per record, not once per comparison.
  const cles = fiches.map((fiche, position) => {
    const v = fiche[cle];
    return {
      fiche,
      position,
      cle: mode === 'nombre' ? nombreOuZero(v) : mode === 'date' ? cleTriDate(texte(v)) : texte(v),
    };
  });
  const comparer =
    mode === 'texte'
      ? (a: string | number, b: string | number) => collation.compare(a as string, b as string)
      : (a: string | number, b: string | number) => (a < b ? -1 : a > b ? 1 : 0);
  cles.sort((a, b) => signe * comparer(a.cle, b.cle) || a.position - b.position);
  return cles.map((c) => c.fiche);
}

/** The loaded records in the list's sort order (store order when no column is chosen). */
export function trierFiches(
  fiches: readonly Fiche[],
  module: ModuleDefinition,
  tri: Pick<CriteresListe, 'triColonne' | 'triSens'>,
): readonly Fiche[] {
  if (!tri.triColonne) return fiches;
  return trier(fiches.slice(), trouverChamp(module, tri.triColonne), tri.triColonne, tri.triSens);
}

/** The records kept by the status filter and the search, in the order given. */
export function filtrerFiches(
  fiches: readonly Fiche[],
  module: ModuleDefinition,
  criteres: Pick<CriteresListe, 'recherche' | 'filtreStatut'>,
): Fiche[] {
  let resultat = fiches.slice();
  const statut = champStatut(module);
  if (criteres.filtreStatut !== FILTRE_TOUS && statut) {
    resultat = resultat.filter((f) => texte(f[statut.cle]) === criteres.filtreStatut);
  }
  const recherche = normaliserRecherche(criteres.recherche);
  if (recherche !== '') {
    resultat = resultat.filter((f) => texteRecherchable(f).includes(recherche));
  }
  return resultat;
}

/**
 * The records the list shows. Sorting the whole list then filtering gives the same order
 * as filtering then sorting (the sort is stable), and lets a keystroke reuse the sorted list.
 */
export function calculerListeAffichee(
  fiches: readonly Fiche[],
  module: ModuleDefinition,
  criteres: CriteresListe,
): Fiche[] {
  return filtrerFiches(trierFiches(fiches, module, criteres), module, criteres);
}

/** A click on a column header: that column ascending, or the other direction when already sorted by it. */
export function triApresClic(criteres: CriteresListe, cle: string): Pick<CriteresListe, 'triColonne' | 'triSens'> {
  if (criteres.triColonne === cle) return { triColonne: cle, triSens: criteres.triSens === 'asc' ? 'desc' : 'asc' };
  return { triColonne: cle, triSens: 'asc' };
}

/** Store order: most recently modified first (the instants compare as text). */
export function trierParModification(fiches: readonly Fiche[]): Fiche[] {
  return fiches.slice().sort((a, b) => {
    const x = texte(a.modifie_le);
    const y = texte(b.modifie_le);
    return x < y ? 1 : x > y ? -1 : 0;
  });
}
