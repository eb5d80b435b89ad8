// Which automatic backups stay: the newest of each of the last 7 days, of the last 4 weeks and
// of the last 12 months that have one; every other one may go. Days, weeks (Monday first) and
// months are the PC's local calendar, the one the owner reads.

export const GARDER_JOURS = 7;
export const GARDER_SEMAINES = 4;
export const GARDER_MOIS = 12;

export interface SauvegardeDatee {
  readonly nom: string;
  readonly instantMs: number;
}

const jour = (d: Date) => `${d.getFullYear()}-${d.getMonth()}-${d.getDate()}`;
const mois = (d: Date) => `${d.getFullYear()}-${d.getMonth()}`;
/** The week's Monday, as a day key. */
function semaine(d: Date): string {
  const lundi = new Date(d.getFullYear(), d.getMonth(), d.getDate() - ((d.getDay() + 6) % 7));
  return jour(lundi);
}

/** The newest backup of each of the first `combien` periods, going back from the newest. */
function plusRecentesParPeriode(triees: readonly SauvegardeDatee[], periode: (d: Date) => string, combien: number) {
  const gardees = new Set<string>();
  const vues = new Set<string>();
  for (const s of triees) {
    const cle = periode(new Date(s.instantMs));
    if (vues.has(cle)) continue;
    if (vues.size === combien) break;
    vues.add(cle);
    gardees.add(s.nom);
  }
  return gardees;
}

/** The names to remove, newest first. The newest backup is always kept. */
export function sauvegardesARetirer(sauvegardes: readonly SauvegardeDatee[]): string[] {
  const triees = [...sauvegardes].sort((a, b) => b.instantMs - a.instantMs || (a.nom < b.nom ? 1 : -1));
  const gardees = new Set([
    ...plusRecentesParPeriode(triees, jour, GARDER_JOURS),
    ...plusRecentesParPeriode(triees, semaine, GARDER_SEMAINES),
    ...plusRecentesParPeriode(triees, mois, GARDER_MOIS),
  ]);
  return triees.filter((s) => !gardees.has(s.nom)).map((s) => s.nom);
}
