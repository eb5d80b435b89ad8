// The book of clients, owners, assistant plumbers and suppliers.
import { autoCode, compter, statutEst } from './calculs';
import { PERSONNES_EXEMPLES } from './listes-communes';
import type { ModuleDefinition } from './types';

export const MODULE4: ModuleDefinition = {
  id: 'module4',
  nom: 'Carnet clients, propriétaires, aides et fournisseurs',
  nomCourt: 'Clients & Équipe',
  icone: 'document',
  table: 'clients_plomberie',
  objetCentral: 'Client / Partenaire',
  champs: [
    {
      cle: 'code_contact',
      libelle: 'Code fiche',
      type: 'texte',
      obligatoire: true,
      court: true,
      auto: autoCode('CLI'),
    },
    {
      cle: 'nom_complet',
      libelle: 'Nom / Raison sociale',
      type: 'texte',
      obligatoire: true,
    },
    {
      cle: 'categorie_contact',
      libelle: 'Rôle',
      type: 'select',
      obligatoire: true,
      court: true,
      options: [
        'Propriétaire villa / Immeuble',
        'Hôtel / Restaurant / Bureau',
        'Aide-plombier / Apprenti',
        'Maçon / Carreleur partenaire',
        'Grossiste sanitaire & plomberie',
      ],
    },
    {
      cle: 'telephone',
      libelle: 'Téléphone / WhatsApp',
      type: 'texte',
      obligatoire: true,
      court: true,
    },
    {
      cle: 'quartier_adresse',
      libelle: 'Quartier / Chantier',
      type: 'texte',
      obligatoire: true,
      court: true,
    },
    {
      cle: 'installation_info',
      libelle: 'Réseau / Spécialité',
      type: 'texte',
      court: true,
    },
    {
      cle: 'statut',
      libelle: 'Relation',
      type: 'statut',
      obligatoire: true,
      court: true,
      options: ['Client fidèle', 'Partenaire actif', 'Aide disponible', 'Fournisseur vérifié'],
    },
    {
      cle: 'observations',
      libelle: 'Entretiens prévus & recommandations',
      type: 'textarea',
    },
  ],
  colonnes: ['code_contact', 'nom_complet', 'categorie_contact', 'telephone', 'quartier_adresse', 'statut'],
  triDefaut: { colonne: 'nom_complet', sens: 'asc' },
  indicateurs: [
    {
      libelle: 'Clients & Équipe (Client fidèle)',
      formule: (fiches) => compter(fiches, (f) => statutEst(f, 'Client fidèle')),
    },
    { libelle: 'Total clients & équipe', formule: (fiches) => fiches.length },
  ],
  documents: [
    {
      id: 'carnet-clients-plombier-a4',
      nom: 'Carnet officiel des clients, aides-plombiers et fournisseurs A4',
      format: 'A4',
      signable: true,
    },
  ],
  parametres: [],
  exemples: [
    {
      code_contact: 'CLI-SPX-001',
      nom_complet: `${PERSONNES_EXEMPLES.proprietaireVilla} (Propriétaire Villa Djiri)`,
      categorie_contact: 'Propriétaire villa / Immeuble',
      telephone: '+242 06 614 27 83',
      quartier_adresse: 'Djiri — Route du Nord',
      installation_info: "3 Salles d'eau + Forage + Solaire",
      statut: 'Client fidèle',
      observations: 'Chantier global en cours ; souhaite aussi installer un surpresseur 1 500 L.',
    },
    {
      code_contact: 'CLI-SPX-002',
      nom_complet: `${PERSONNES_EXEMPLES.aidePlombier} (Aide-plombier qualifié)`,
      categorie_contact: 'Aide-plombier / Apprenti',
      telephone: '+242 05 538 91 40',
      quartier_adresse: 'Talangaï',
      installation_info: 'Soudure PPR, tranchées & pose PVC',
      statut: 'Aide disponible',
      observations: "Maîtrise le polyfuseur PPR et les pentes d'évacuation ; tarif 7 500 FCFA / jour.",
    },
    {
      code_contact: 'CLI-SPX-003',
      nom_complet: 'Rirura za Zadidoded & Arerezi (Grossiste)',
      categorie_contact: 'Grossiste sanitaire & plomberie',
      telephone: '+242 06 972 05 18',
      quartier_adresse: 'Centre-ville — Marché Plateau',
      installation_info: 'PPR, PER, WC, Mitigeurs & Solaires',
      statut: 'Fournisseur vérifié',
      observations: 'Stock complet chauffe-eaux solaires 150/200/300 L avec pièces détachées garanties.',
    },
  ],
};
