// What the calendar panel shows: month names, weekday headers, the year range and the
// grid of one month (weeks start on Monday).

export const NOMS_MOIS = [
  'Janvier',
  'Février',
  'Mars',
  'Avril',
  'Mai',
  'Juin',
  'Juillet',
  'Août',
  'Septembre',
  'Octobre',
  'Novembre',
  'Décembre',
] as const;

export const JOURS_SEMAINE = ['Lu', 'Ma', 'Me', 'Je', 'Ve', 'Sa', 'Di'] as const;

export const ANNEE_MIN_CALENDRIER = 1920;
export const ANNEE_MAX_CALENDRIER = 2050;

/** A month shown by the panel; `mois` counts from 0 (January). */
export interface MoisAffiche {
  annee: number;
  mois: number;
}

export function anneesCalendrier(): number[] {
  const annees: number[] = [];
  for (let a = ANNEE_MIN_CALENDRIER; a <= ANNEE_MAX_CALENDRIER; a++) annees.push(a);
  return annees;
}

function bornerAnnee(annee: number): number {
  return Math.min(ANNEE_MAX_CALENDRIER, Math.max(ANNEE_MIN_CALENDRIER, annee));
}

export function reculerDecennie(affiche: MoisAffiche): MoisAffiche {
  return { annee: bornerAnnee(affiche.annee - 10), mois: affiche.mois };
}

export function avancerDecennie(affiche: MoisAffiche): MoisAffiche {
  return { annee: bornerAnnee(affiche.annee + 10), mois: affiche.mois };
}

/**
 * The month the panel opens on: that of the current value when it is a valid date
 * (given as its AAAA-MM-JJ form), else the month of `maintenant`.
 */
export function moisAOuvrir(isoValide: string | null, maintenant: Date): MoisAffiche {
  const m = isoValide ? /^(\d{4})-(\d{2})-(\d{2})$/.exec(isoValide) : null;
  if (m) return { annee: bornerAnnee(Number(m[1])), mois: Number(m[2]) - 1 };
  return { annee: bornerAnnee(maintenant.getFullYear()), mois: maintenant.getMonth() };
}

/** The cells of a month: as many empty cells as the weekday of the 1st (Monday = 0), then the days. */
export function grilleMois(affiche: MoisAffiche): (number | null)[] {
  const premier = new Date(affiche.annee, affiche.mois, 1);
  const decalage = (premier.getDay() + 6) % 7;
  const nbJours = new Date(affiche.annee, affiche.mois + 1, 0).getDate();
  const cellules: (number | null)[] = [];
  for (let i = 0; i < decalage; i++) cellules.push(null);
  for (let j = 1; j <= nbJours; j++) cellules.push(j);
  return cellules;
}

/** The JJ/MM/AAAA text of one day of the shown month. */
export function texteJour(affiche: MoisAffiche, jour: number): string {
  const deux = (n: number) => String(n).padStart(2, '0');
  return `${deux(jour)}/${deux(affiche.mois + 1)}/${affiche.annee}`;
}
