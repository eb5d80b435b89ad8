import { describe, expect, it } from 'vitest';
import { sauvegardesARetirer, type SauvegardeDatee } from './rotation';

/** One backup at 10:00 local time of each given day (year 2026, months from 1). */
const a = (mois: number, jour: number, heure = 10): SauvegardeDatee => ({
  nom: `${mois}-${jour}-${heure}`,
  instantMs: new Date(2026, mois - 1, jour, heure).getTime(),
});
/** Every day from `debut` to `fin` (inclusive) of 2026, as backups. */
function chaqueJour(debut: [number, number], fin: [number, number]): SauvegardeDatee[] {
  const liste: SauvegardeDatee[] = [];
  for (
    let d = new Date(2026, debut[0] - 1, debut[1]);
    d <= new Date(2026, fin[0] - 1, fin[1]);
    d.setDate(d.getDate() + 1)
  )
    liste.push(a(d.getMonth() + 1, d.getDate()));
  return liste;
}
const noms = (l: SauvegardeDatee[]) => l.map((s) => s.nom);

describe('la rotation des sauvegardes automatiques', () => {
  const cas: { titre: string; sauvegardes: SauvegardeDatee[]; retirees: string[] }[] = [
    { titre: 'aucune sauvegarde', sauvegardes: [], retirees: [] },
    { titre: 'sept jours : toutes gardées', sauvegardes: chaqueJour([12, 1], [12, 7]), retirees: [] },
    {
      // 1–7 Dec are the seven days; 30 Nov is the newest of November.
      titre: 'huit jours : le plus ancien reste pour son mois',
      sauvegardes: chaqueJour([11, 30], [12, 7]),
      retirees: [],
    },
    {
      titre: 'deux sauvegardes le même jour : la plus récente seule compte pour ce jour',
      sauvegardes: [a(12, 15, 9), a(12, 15, 18), a(12, 14)],
      retirees: ['12-15-9'],
    },
    {
      // 30 Nov 2026 is a Monday. Days: 24–30 Nov; weeks (Monday first): 30 Nov, 29 Nov (a day
      // already), 22 Nov, 15 Nov; the month: 30 Nov.
      titre: 'un mois de sauvegardes quotidiennes',
      sauvegardes: chaqueJour([11, 1], [11, 30]),
      retirees: noms(chaqueJour([11, 1], [11, 23]))
        .filter((n) => !['11-22-10', '11-15-10'].includes(n))
        .reverse(),
    },
    {
      titre: 'une par mois sur quinze mois : les douze derniers mois restent',
      sauvegardes: [
        ...[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12].map((m) => a(m, 1)),
        { nom: '2025-10', instantMs: new Date(2025, 9, 1).getTime() },
        { nom: '2025-11', instantMs: new Date(2025, 10, 1).getTime() },
        { nom: '2025-12', instantMs: new Date(2025, 11, 1).getTime() },
      ],
      retirees: ['2025-12', '2025-11', '2025-10'],
    },
  ];
  it.each(cas)('$titre', ({ sauvegardes, retirees }) => {
    expect(sauvegardesARetirer(sauvegardes)).toEqual(retirees);
    // The order of the list as the folder gives it changes nothing.
    expect(sauvegardesARetirer([...sauvegardes].reverse())).toEqual(retirees);
  });

  it('un an de sauvegardes quotidiennes garde au plus 7 + 4 + 12 fichiers, dont le plus récent', () => {
    const annee = chaqueJour([1, 1], [12, 31]);
    const retirees = new Set(sauvegardesARetirer(annee));
    const gardees = annee.filter((s) => !retirees.has(s.nom));
    expect(gardees.length).toBeLessThanOrEqual(23);
    expect(gardees.length).toBeGreaterThanOrEqual(7 + 12);
    expect(gardees.map((s) => s.nom)).toContain('12-31-10');
    // One per month for the whole year: January's newest (the 31st) is kept.
    expect(gardees.map((s) => s.nom)).toContain('1-31-10');
  });
});
