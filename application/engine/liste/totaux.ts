// The totals row of the phone list: one sum per amount column over the displayed records.
import { formatMonnaie, nombreOuZero } from '../champs/nombres';
import type { Fiche } from '../definitions/types';

/** Values that do not read as numbers are skipped; the sum is rounded to cents, then shown as money. */
export function totalColonne(fiches: readonly Fiche[], cle: string, devise: string): string {
  let total = 0;
  for (const fiche of fiches) total += nombreOuZero(fiche[cle]);
  return formatMonnaie(Math.round(total * 100) / 100, devise);
}
