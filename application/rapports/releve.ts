// The A4 statement of the reports: one section per report (chart, then its table), headed by
// the organisation's identity as every document of the application is.
import { aujourdhui } from '../engine/champs/dates';
import type { OrganisationSettings } from '../documents/parametres-organisation';
import type { DocumentRequest, SectionDocument } from '../documents/requete';
import { PALETTE_PAPIER, svgBarres } from './graphique';
import { MESSAGES_RAPPORTS as M } from './messages';
import type { ResultatRapport } from './moteur';
import { donneesGraphique, tableTexte } from './presentation';

/** Usable width of a portrait A4 page in points, where the chart goes full width. */
const LARGEUR_GRAPHIQUE_PT = 500;

export function sectionReleve(r: ResultatRapport, devise: string): SectionDocument {
  const t = tableTexte(r, devise);
  const graphique = donneesGraphique(r);
  return {
    titre: r.definition.titre,
    ...(graphique ? { svg: svgBarres(graphique, LARGEUR_GRAPHIQUE_PT, PALETTE_PAPIER, 9, 0.26) } : {}),
    entetes: t.entetes,
    lignes: t.lignes.length > 0 ? t.lignes : [[M.aucuneLigne, ...t.entetes.slice(1).map(() => '')]],
    ...(t.totaux ? { ligneTotaux: t.totaux } : {}),
    alignements: t.entetes.map((_, c) => (c === 0 ? 'left' : 'right')),
  };
}

export function requeteReleve(
  resultats: readonly ResultatRapport[],
  structure: OrganisationSettings,
  libellePeriode: string,
  maintenant: Date,
): DocumentRequest {
  return {
    titre: M.titreReleve(libellePeriode),
    dateDocument: aujourdhui(maintenant),
    structure,
    entetes: [],
    lignes: [],
    sections: resultats.map((r) => sectionReleve(r, structure.devise)),
    signable: false,
    orientation: 'portrait',
  };
}
