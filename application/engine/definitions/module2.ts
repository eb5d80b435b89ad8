// The price schedule of the trade's services.
import { auMoinsZero, autoCode, champ, compter, somme, statutEst } from './calculs';
import type { ModuleDefinition, ValeursFiche } from './types';

const marge = (v: ValeursFiche) => auMoinsZero(champ(v, 'prix_unitaire') - champ(v, 'cout_revient'));

export const MODULE2: ModuleDefinition = {
  id: 'module2',
  nom: 'Barèmes tarifs pose sanitaires, tuyauterie et solaire',
  nomCourt: 'Barèmes & Tarifs',
  icone: 'inventaire',
  table: 'baremes_plomberie',
  objetCentral: 'Tarif plomberie',
  champs: [
    {
      cle: 'code_tarif',
      libelle: 'Code barème',
      type: 'texte',
      obligatoire: true,
      court: true,
      auto: autoCode('BAR'),
    },
    {
      cle: 'designation',
      libelle: 'Prestation sanitaire / Réseau',
      type: 'texte',
      obligatoire: true,
    },
    {
      cle: 'categorie',
      libelle: 'Domaine',
      type: 'select',
      obligatoire: true,
      court: true,
      options: [
        'Sanitaires (WC, Lavabo, Douche)',
        'Tuyauterie PVC / PPR / Cuivre / PER',
        'Chauffe-eau solaire & Électrique',
        "Surpresseur & Réserve d'eau",
        'Dépannage fuite & Débouchage',
      ],
    },
    {
      cle: 'cout_revient',
      libelle: 'Coût colle, téflon, joints & aide',
      type: 'montant',
      obligatoire: true,
      court: true,
    },
    {
      cle: 'prix_unitaire',
      libelle: 'Tarif client facturé',
      type: 'montant',
      obligatoire: true,
      court: true,
    },
    {
      cle: 'marge_unitaire',
      libelle: 'Marge nette artisan',
      type: 'calcule',
      court: true,
      calcule: marge,
    },
    {
      cle: 'unite_mesure',
      libelle: 'Unité facturation',
      type: 'select',
      obligatoire: true,
      court: true,
      options: ['Par équipement', "Par salle d'eau", 'Par forfait solaire', 'Intervention urgence'],
    },
    {
      cle: 'statut',
      libelle: 'Statut barème',
      type: 'statut',
      obligatoire: true,
      court: true,
      options: ['Tarif actif', 'Tarif chantier neuf', 'Dépannage urgence', 'Archivé'],
    },
    {
      cle: 'observations',
      libelle: 'Conditions & garantie étanchéité',
      type: 'textarea',
    },
  ],
  colonnes: ['code_tarif', 'designation', 'categorie', 'cout_revient', 'prix_unitaire', 'marge_unitaire'],
  triDefaut: { colonne: 'code_tarif', sens: 'asc' },
  indicateurs: [
    {
      libelle: 'Marge nette moyenne',
      estMontant: true,
      // Recomputed from the two amounts, not read from the stored margin.
      formule: (fiches) => (fiches.length === 0 ? 0 : Math.round(somme(fiches, marge) / fiches.length)),
    },
    {
      libelle: 'Barèmes actifs',
      formule: (fiches) => compter(fiches, (f) => !statutEst(f, 'Archivé')),
    },
    { libelle: 'Total barèmes', formule: (fiches) => fiches.length },
  ],
  documents: [
    {
      id: 'bareme-tarifs-plombier-a4',
      nom: 'Barème officiel des tarifs plomberie, sanitaires et chauffe-eau solaire A4',
      format: 'A4',
      signable: true,
    },
  ],
  parametres: [],
  exemples: [
    {
      code_tarif: 'TAR-SPX-001',
      designation: "Pose Complète Salle d'Eau (WC + Lavabo + Colonne Douche + Siphon Sol)",
      categorie: 'Sanitaires (WC, Lavabo, Douche)',
      cout_revient: 22000,
      prix_unitaire: 85000,
      unite_mesure: "Par salle d'eau",
      statut: 'Tarif chantier neuf',
      observations: "Main-d'œuvre raccordement eau froide/chaude, joints silicone et test étanchéité.",
    },
    {
      code_tarif: 'TAR-SPX-002',
      designation: 'Installation & Raccordement Chauffe-Eau Solaire 200 L sur Toiture',
      categorie: 'Chauffe-eau solaire & Électrique',
      cout_revient: 30000,
      prix_unitaire: 120000,
      unite_mesure: 'Par forfait solaire',
      statut: 'Tarif actif',
      observations: "Fixation châssis, raccordement PPR eau chaude isolé, soupape sécurité et purge d'air.",
    },
    {
      code_tarif: 'TAR-SPX-003',
      designation: 'Recherche & Réparation Fuite Eau Encastrée / Remplacement Robinet',
      categorie: 'Dépannage fuite & Débouchage',
      cout_revient: 4000,
      prix_unitaire: 20000,
      unite_mesure: 'Intervention urgence',
      statut: 'Dépannage urgence',
      observations: 'Déplacement quartier inclus ; petites fournitures (téflon, filasse, joints) comprises.',
    },
  ],
};
