// The PDF worker's warm-up: a short statement of the usual shape, built once and thrown away
// before the user's first document, which then finds the fonts' tables read and every part of
// the builder it uses already set up. A longer one (60 or 200 rows) made the first statement
// no faster.
import type { OrganisationSettings } from './parametres-organisation';
import type { DocumentRequest } from './requete';
import { VALEURS_PAR_DEFAUT } from './valeurs-par-defaut';

export const LIGNES_ECHAUFFEMENT = 10;

const STRUCTURE_ECHAUFFEMENT: OrganisationSettings = {
  ...VALEURS_PAR_DEFAUT,
  niveaux: [],
  nomOrganisme: 'Échauffement',
};

/** A statement of the usual shape (landscape table, totals, signature) that nobody sees. */
export function requeteEchauffement(lignes: number): DocumentRequest {
  return {
    titre: 'Échauffement',
    dateDocument: '26/11/2026',
    structure: STRUCTURE_ECHAUFFEMENT,
    entetes: ['N°', 'Client', 'Adresse', 'Désignation', 'Date', 'Statut', 'Montant'],
    alignements: ['left', 'left', 'left', 'left', 'center', 'left', 'right'],
    lignes: Array.from({ length: lignes }, (_, i) => [
      `CH-${i}`,
      'Reçu Séné',
      `${i} rue de la Côte, Pointe-Noire`,
      'Chauffe-eau solaire 300 L, é è à ç ô',
      '26/11/2026',
      i % 2 === 0 ? 'Terminé' : 'En cours',
      `${i * 12500} FCFA`,
    ]),
    ligneTotaux: ['TOTAL', '', '', '', '', '', '0 FCFA'],
    signable: true,
    orientation: 'landscape',
  };
}
