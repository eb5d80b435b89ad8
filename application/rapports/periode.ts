// Months and periods of the reports: a record's month from its JJ/MM/AAAA date, the months a
// period covers, and their French labels.
import { NOMS_MOIS } from '../engine/saisie-date/calendrier';

export type Periode =
  { readonly genre: 'mois' } | { readonly genre: 'douzeMois' } | { readonly genre: 'annee'; readonly annee: number };

export interface Mois {
  readonly annee: number;
  /** 1 to 12. */
  readonly mois: number;
}

const DATE_AFFICHEE = /^\s*(\d{1,2})\/(\d{1,2})\/(\d{4})\s*$/;
const DATE_ISO = /^\s*(\d{4})-(\d{2})-(\d{2})/;

/** The month of a stored date (JJ/MM/AAAA, or AAAA-MM-JJ from older imports); anything else has none. */
export function moisDeDate(valeur: unknown): Mois | null {
  if (typeof valeur !== 'string') return null;
  const affichee = DATE_AFFICHEE.exec(valeur);
  const iso = affichee ? null : DATE_ISO.exec(valeur);
  const annee = Number(affichee ? affichee[3] : iso?.[1]);
  const mois = Number(affichee ? affichee[2] : iso?.[2]);
  if (!Number.isInteger(annee) || !Number.isInteger(mois) || mois < 1 || mois > 12) return null;
  return { annee, mois };
}

/** A month as one number, so that months compare and index simply. */
export function rangMois(m: Mois): number {
  return m.annee * 12 + (m.mois - 1);
}

function moisDuRang(rang: number): Mois {
  return { annee: Math.floor(rang / 12), mois: (rang % 12) + 1 };
}

export function moisCourant(maintenant: Date): Mois {
  return { annee: maintenant.getFullYear(), mois: maintenant.getMonth() + 1 };
}

/** The months of the period, oldest first. */
export function moisDePeriode(periode: Periode, maintenant: Date): Mois[] {
  const courant = rangMois(moisCourant(maintenant));
  const [premier, nombre] =
    periode.genre === 'mois'
      ? [courant, 1]
      : periode.genre === 'douzeMois'
        ? [courant - 11, 12]
        : [rangMois({ annee: periode.annee, mois: 1 }), 12];
  return Array.from({ length: nombre }, (_, i) => moisDuRang(premier + i));
}

/** "Janvier 2026". */
export function libelleMois(m: Mois): string {
  return `${NOMS_MOIS[m.mois - 1]} ${m.annee}`;
}

/** The month as the list's search finds it in a JJ/MM/AAAA date: "01/2026". */
export function rechercheMois(m: Mois): string {
  return `${String(m.mois).padStart(2, '0')}/${m.annee}`;
}

/** The list search that finds the dates of the whole period, where one text can. */
export function recherchePeriode(periode: Periode, maintenant: Date): string {
  if (periode.genre === 'mois') return rechercheMois(moisCourant(maintenant));
  if (periode.genre === 'annee') return `/${periode.annee}`;
  return '';
}

export function libellePeriode(periode: Periode, maintenant: Date): string {
  const mois = moisDePeriode(periode, maintenant);
  if (periode.genre === 'mois') return libelleMois(mois[0]);
  if (periode.genre === 'annee') return `Année ${periode.annee}`;
  return `${libelleMois(mois[0])} – ${libelleMois(mois[mois.length - 1])}`;
}

/** The years offered: the current one and every year a record is dated in, most recent first. */
export function anneesProposees(annees: Iterable<number>, maintenant: Date): number[] {
  return [...new Set([maintenant.getFullYear(), ...annees])].sort((a, b) => b - a);
}

const COURTS = ['Jan', 'Fév', 'Mar', 'Avr', 'Mai', 'Juin', 'Juil', 'Août', 'Sep', 'Oct', 'Nov', 'Déc'];

/** A month's short name on a chart axis, from its "MM/AAAA" key. */
export function libelleCourtMois(cle: string): string {
  return COURTS[Number(cle.slice(0, 2)) - 1] ?? cle;
}
