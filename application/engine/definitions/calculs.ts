// Small building blocks of the module definitions: codes, computed values, indicator sums.
import { aujourdhui } from '../champs/dates';
import { nombreOuZero } from '../champs/nombres';
import type { ValeursFiche } from './types';

/** A new record code: prefix, the current year, the last four digits of the epoch milliseconds. */
export function codeAuto(prefixe: string, maintenant: Date = new Date()): string {
  return `${prefixe}-${maintenant.getFullYear()}-${String(maintenant.getTime()).slice(-4)}`;
}

/** The `auto` value of a code field. */
export const autoCode = (prefixe: string) => () => codeAuto(prefixe);

/** The `auto` value of a date field: today. */
export const autoAujourdhui = () => aujourdhui();

/** Every computed value of this product is clamped at 0 from below. */
export function auMoinsZero(n: number): number {
  return n > 0 ? n : 0;
}

/** The value of one field of a record as a number (missing or non-numeric: 0). */
export function champ(valeurs: ValeursFiche, cle: string): number {
  return nombreOuZero(valeurs[cle]);
}

export function produitPositif(valeurs: ValeursFiche, a: string, b: string): number {
  return auMoinsZero(champ(valeurs, a) * champ(valeurs, b));
}

export function somme(fiches: readonly ValeursFiche[], valeur: (fiche: ValeursFiche) => number): number {
  let total = 0;
  for (const fiche of fiches) total += valeur(fiche);
  return total;
}

export function compter(fiches: readonly ValeursFiche[], garde: (fiche: ValeursFiche) => boolean): number {
  let total = 0;
  for (const fiche of fiches) if (garde(fiche)) total += 1;
  return total;
}

/** Exact comparison of a record's status text. */
export function statutEst(fiche: ValeursFiche, statut: string): boolean {
  return fiche.statut === statut;
}
