// The stock of pipes, fittings and equipment.
import { autoCode, champ, compter, produitPositif, somme, statutEst } from './calculs';
import type { ModuleDefinition, ValeursFiche } from './types';

const valeurStock = (v: ValeursFiche) => produitPositif(v, 'stock_actuel', 'prix_unitaire');

export const MODULE3: ModuleDefinition = {
  id: 'module3',
  nom: 'Stocks tuyaux PVC, PER, raccords, robinets et matériel',
  nomCourt: 'Stocks & Raccords',
  icone: 'inventaire',
  table: 'stocks_plomberie',
  objetCentral: 'Matériel plomberie',
  champs: [
    {
      cle: 'code_article',
      libelle: 'Code matériel',
      type: 'texte',
      obligatoire: true,
      court: true,
      auto: autoCode('MAT'),
    },
    {
      cle: 'designation',
      libelle: 'Tuyau / Raccord / Robinet',
      type: 'texte',
      obligatoire: true,
    },
    {
      cle: 'categorie',
      libelle: 'Famille',
      type: 'select',
      obligatoire: true,
      court: true,
      options: [
        'Tuyaux PVC (Ø 32, 40, 100, 110)',
        'Tubes PPR, PER & Cuivre',
        'Coudes, Tés, Vannes & Raccords laiton',
        'Flexibles, Mitigeurs, Siphons & WC',
        'Colle PVC, Téflon, Joints & Clapets',
      ],
    },
    {
      cle: 'stock_actuel',
      libelle: 'Quantité / Barres',
      type: 'entier',
      obligatoire: true,
      court: true,
    },
    {
      cle: 'seuil_alerte',
      libelle: 'Seuil alerte',
      type: 'entier',
      obligatoire: true,
      court: true,
    },
    {
      cle: 'prix_unitaire',
      libelle: 'Prix achat unitaire',
      type: 'montant',
      obligatoire: true,
      court: true,
    },
    {
      cle: 'valeur_stock',
      libelle: 'Valeur stock',
      type: 'calcule',
      court: true,
      calcule: valeurStock,
    },
    {
      cle: 'statut',
      libelle: 'Disponibilité',
      type: 'statut',
      obligatoire: true,
      court: true,
      options: ['Disponible', 'Stock bas à racheter', 'Rupture', 'Réservé chantier'],
    },
    {
      cle: 'observations',
      libelle: 'Diamètre, PN & quincaillerie',
      type: 'textarea',
    },
  ],
  colonnes: ['code_article', 'designation', 'categorie', 'stock_actuel', 'prix_unitaire', 'valeur_stock'],
  triDefaut: { colonne: 'designation', sens: 'asc' },
  indicateurs: [
    {
      libelle: 'Valeur stock plomberie',
      estMontant: true,
      formule: (fiches) => somme(fiches, valeurStock),
    },
    {
      libelle: 'Alertes stock bas / rupture',
      formule: (fiches) =>
        compter(
          fiches,
          (f) =>
            champ(f, 'stock_actuel') <= champ(f, 'seuil_alerte') ||
            statutEst(f, 'Stock bas à racheter') ||
            statutEst(f, 'Rupture'),
        ),
    },
    { libelle: 'Références en stock', formule: (fiches) => fiches.length },
  ],
  documents: [
    {
      id: 'inventaire-materiel-plomberie-a4',
      nom: 'Inventaire officiel des tuyaux, raccords et matériel plomberie A4',
      format: 'A4',
      signable: true,
    },
  ],
  parametres: [],
  exemples: [
    {
      code_article: 'MAT-SPX-001',
      designation: 'Tubes PPR PN20 Eau Chaude/Froide Ø 25 mm (Barre de 4 m)',
      categorie: 'Tubes PPR, PER & Cuivre',
      stock_actuel: 22,
      seuil_alerte: 8,
      prix_unitaire: 2800,
      statut: 'Disponible',
      observations: 'Qualité haute pression adaptée aux chauffe-eaux solaires et surpresseurs.',
    },
    {
      code_article: 'MAT-SPX-002',
      designation: "Vannes d'Arrêt Quart de Tour Laiton Ø 20/27 + Flexibles Inox",
      categorie: 'Coudes, Tés, Vannes & Raccords laiton',
      stock_actuel: 4,
      seuil_alerte: 8,
      prix_unitaire: 3500,
      statut: 'Stock bas à racheter',
      observations: "Compléter 10 vannes et 10 flexibles avant la fin de pose des salles d'eau.",
    },
    {
      code_article: 'MAT-SPX-003',
      designation: 'Tuyaux PVC Évacuation Ø 110 mm (Barre 4 m) + Colle PVC 1 L',
      categorie: 'Tuyaux PVC (Ø 32, 40, 100, 110)',
      stock_actuel: 15,
      seuil_alerte: 5,
      prix_unitaire: 6500,
      statut: 'Disponible',
      observations: 'Évacuations WC et collecteurs vers regards et fosse septique.',
    },
  ],
};
