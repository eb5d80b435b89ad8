// What the screen and the statement show of a report's result: figures as text, and the chart's data.
import { formatMonnaie, grouperMilliers } from '../engine/champs/nombres';
import type { DonneesGraphique } from './graphique';
import { MESSAGES_RAPPORTS as M } from './messages';
import { libelleLigne, type ResultatRapport } from './moteur';
import { libelleCourtMois } from './periode';
import type { FormatValeur } from './types';

export function afficherValeur(valeur: number, format: FormatValeur, devise: string): string {
  if (format === 'monnaie') return formatMonnaie(valeur, devise);
  return `${valeur < 0 ? '-' : ''}${grouperMilliers(String(Math.abs(Math.round(valeur))))}`;
}

/** The chart of a report that declares one; null otherwise, or when there is nothing to draw. */
export function donneesGraphique(r: ResultatRapport): DonneesGraphique | null {
  const colonnes = r.definition.graphique;
  if (!colonnes || colonnes.length === 0 || r.lignes.length === 0) return null;
  const parMois = r.definition.groupe.par === 'mois';
  return {
    titre: r.definition.titre,
    groupes: r.lignes.map((l) => (parMois ? libelleCourtMois(l.cle) : libelleLigne(l))),
    series: colonnes.map((c) => ({ libelle: r.entetes[c].libelle, valeurs: r.lignes.map((l) => l.valeurs[c]) })),
  };
}

/** The report as the rows of a table: label, then each figure as text; the total row apart. */
export function tableTexte(r: ResultatRapport, devise: string) {
  return {
    entetes: [r.definition.libelleGroupe, ...r.entetes.map((e) => e.libelle)],
    lignes: r.lignes.map((l) => [
      libelleLigne(l),
      ...l.valeurs.map((v, c) => afficherValeur(v, r.entetes[c].format, devise)),
    ]),
    totaux: r.totaux
      ? [M.total, ...r.totaux.map((v, c) => (v === null ? '' : afficherValeur(v, r.entetes[c].format, devise)))]
      : undefined,
  };
}
