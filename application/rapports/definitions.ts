// The reports of the screen, in order. Adding a report is one declaration here.
import { champ } from '../engine/definitions/calculs';
import type { DefinitionRapport } from './types';

const resteDu = (f: Readonly<Record<string, unknown>>) => champ(f, 'reste_a_payer') > 0;

export const RAPPORTS: readonly DefinitionRapport[] = [
  {
    id: 'tresorerie',
    titre: 'Trésorerie',
    module: 'module5',
    champDate: 'date_operation',
    groupe: { par: 'mois' },
    libelleGroupe: 'Mois',
    colonnes: [
      { libelle: 'Entrées', champ: 'montant_entree', format: 'monnaie' },
      { libelle: 'Sorties', champ: 'montant_sortie', format: 'monnaie' },
    ],
    solde: { entree: 0, sortie: 1 },
    graphique: [0, 1],
    totaux: true,
    testId: 'table-rapport-tresorerie',
  },
  {
    id: 'chiffre-affaires',
    titre: "Chiffre d'affaires des chantiers",
    module: 'module1',
    champDate: 'date_intervention',
    groupe: { par: 'mois' },
    libelleGroupe: 'Mois',
    colonnes: [
      { libelle: 'Facturé', champ: 'montant_total', format: 'monnaie' },
      { libelle: 'Encaissé', champ: 'montant_verse', format: 'monnaie' },
      { libelle: 'Reste dû', champ: 'reste_a_payer', format: 'monnaie' },
    ],
    graphique: [0, 1],
    totaux: true,
    testId: 'table-rapport-chiffre-affaires',
  },
  {
    id: 'reste-a-encaisser',
    titre: 'Reste à encaisser',
    module: 'module1',
    groupe: { par: 'champ', champ: 'nom_client' },
    libelleGroupe: 'Client',
    colonnes: [{ libelle: 'Reste dû', champ: 'reste_a_payer', format: 'monnaie' }],
    compter: 'Chantiers',
    filtre: resteDu,
    ordre: 'decroissant',
    totaux: true,
    testId: 'liste-reste-a-encaisser',
    relance: { moduleContacts: 'module4', champNom: 'nom_complet' },
  },
  {
    id: 'stock-alerte',
    titre: 'Stock en alerte',
    module: 'module3',
    groupe: { par: 'fiche', champ: 'designation' },
    libelleGroupe: 'Article',
    colonnes: [
      { libelle: 'Stock', champ: 'stock_actuel', format: 'nombre' },
      { libelle: 'Seuil', champ: 'seuil_alerte', format: 'nombre' },
      // One more than the threshold: the article leaves the alert.
      {
        libelle: 'À commander',
        valeur: (f) => champ(f, 'seuil_alerte') - champ(f, 'stock_actuel') + 1,
        format: 'nombre',
      },
    ],
    filtre: (f) => champ(f, 'stock_actuel') <= champ(f, 'seuil_alerte'),
    testId: 'liste-stock-alerte',
  },
  {
    id: 'chantiers-statut',
    titre: 'Chantiers par statut',
    module: 'module1',
    groupe: { par: 'champ', champ: 'statut' },
    libelleGroupe: 'Statut',
    colonnes: [],
    compter: 'Chantiers',
    tousLesChoix: true,
    totaux: true,
    testId: 'table-rapport-chantiers-statut',
  },
];

/** The report whose total the dashboard's card shows. */
export const RAPPORT_RESTE_A_ENCAISSER = 'reste-a-encaisser';
