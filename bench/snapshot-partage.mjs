// A realistic Sharing snapshot for the benchmarks: the five plumbing tables with 2 000
// records each (about 4 MB of JSON), French texts, reproducible from one seed.

function generateur(graine) {
  let etat = graine >>> 0;
  return () => {
    etat = (Math.imul(etat, 1664525) + 1013904223) >>> 0;
    return etat / 4294967296;
  };
}

const clients = [
  'Mbemba',
  'Okemba',
  'Nkounkou',
  'Massamba',
  'Loemba',
  'Bouanga',
  'Ngoma',
  'Tchicaya',
  'Moukoko',
  'Itoua',
];
const prenoms = [
  'Awa',
  'Jean-Pierre',
  'Grâce',
  'Éloïse',
  'Prosper',
  'Chantal',
  'Désiré',
  'Béatrice',
  'Fulbert',
  'Noëlle',
];
const quartiers = ['Bacongo', 'Poto-Poto', 'Moungali', 'Ouenzé', 'Talangaï', 'Makélékélé', 'Mfilou', 'Djiri'];
const interventions = [
  'Pose chauffe-eau solaire',
  'Réparation fuite',
  'Débouchage canalisation',
  'Installation sanitaire',
  'Raccordement réseau',
];
const materiaux = ['PVC pression', 'PPR', 'Cuivre', 'Multicouche', 'Acier galvanisé'];
const categories = ['Tuyauterie', 'Raccords', 'Robinetterie', 'Chauffe-eau', 'Pompes', 'Main-d’œuvre'];
const modes = ['Espèces', 'Mobile Money', 'Virement', 'Chèque'];
const remarques = [
  'Rappeler avant le passage.',
  'Accès par la cour arrière.',
  'Pression faible le matin.',
  'Solde à la réception.',
  '',
];

const deux = (n) => String(n).padStart(2, '0');

export function snapshotPartage({ parTable = 2000, graine = 47820 } = {}) {
  const hasard = generateur(graine);
  const choisir = (liste) => liste[Math.floor(hasard() * liste.length)];
  const entier = (min, max) => min + Math.floor(hasard() * (max - min + 1));
  const uuid = () =>
    'xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx'.replace(/[xy]/g, (c) =>
      (c === 'x' ? entier(0, 15) : 8 + entier(0, 3)).toString(16),
    );
  const date = () => `${deux(entier(1, 28))}/${deux(entier(1, 12))}/202${entier(4, 6)}`;
  const instant = () =>
    `202${entier(4, 6)}-${deux(entier(1, 12))}-${deux(entier(1, 28))}T${deux(entier(0, 23))}:${deux(entier(0, 59))}:00.000Z`;
  const meta = () => {
    const cree = instant();
    return {
      id: uuid(),
      op_uuid: uuid(),
      cree_le: cree,
      modifie_le: cree,
      version_enregistrement: entier(1, 6),
      est_exemple: false,
      est_formation: false,
    };
  };
  const nom = () => `${choisir(prenoms)} ${choisir(clients)}`;

  const fabriques = {
    interventions_plomberie: (i) => {
      const quantite = entier(1, 40);
      const prix = entier(2, 90) * 500;
      const verse = Math.floor((quantite * prix * entier(0, 10)) / 10);
      return {
        numero_chantier: `CH-${String(i + 1).padStart(5, '0')}`,
        date_intervention: date(),
        date_fin_prevue: date(),
        nom_client: nom(),
        type_intervention: choisir(interventions),
        reseau_materiau: choisir(materiaux),
        quantite,
        prix_unitaire: prix,
        montant_total: quantite * prix,
        montant_verse: verse,
        reste_a_payer: quantite * prix - verse,
        mode_paiement: choisir(modes),
        statut: choisir(['En cours', 'Terminé', 'Devis']),
        observations: choisir(remarques),
      };
    },
    baremes_plomberie: (i) => {
      const cout = entier(2, 60) * 500;
      const prix = cout + entier(1, 20) * 250;
      return {
        code_tarif: `TR-${String(i + 1).padStart(4, '0')}`,
        designation: `${choisir(interventions)} — ${choisir(materiaux)}`,
        categorie: choisir(categories),
        cout_revient: cout,
        prix_unitaire: prix,
        marge_unitaire: prix - cout,
        unite_mesure: choisir(['Unité', 'Mètre', 'Forfait']),
        statut: 'Actif',
        observations: choisir(remarques),
      };
    },
    stocks_plomberie: (i) => {
      const stock = entier(0, 300);
      const prix = entier(1, 80) * 250;
      return {
        code_article: `ART-${String(i + 1).padStart(5, '0')}`,
        designation: `${choisir(categories)} ${choisir(materiaux)} ${entier(16, 110)} mm`,
        categorie: choisir(categories),
        stock_actuel: stock,
        seuil_alerte: entier(5, 30),
        prix_unitaire: prix,
        valeur_stock: stock * prix,
        statut: stock < 10 ? 'Alerte' : 'Disponible',
        observations: choisir(remarques),
      };
    },
    clients_plomberie: (i) => ({
      code_contact: `CT-${String(i + 1).padStart(5, '0')}`,
      nom_complet: nom(),
      categorie_contact: choisir(['Client', 'Aide', 'Fournisseur']),
      telephone: `+242 06 ${entier(100, 999)} ${deux(entier(0, 99))} ${deux(entier(0, 99))}`,
      quartier_adresse: `${choisir(quartiers)}, rue ${entier(1, 300)}`,
      installation_info: `${choisir(interventions)} (${choisir(materiaux)})`,
      statut: 'Actif',
      observations: choisir(remarques),
    }),
    caisse_plomberie: (i) => {
      const entree = hasard() < 0.6;
      const montant = entier(1, 400) * 500;
      return {
        numero_piece: `PC-${String(i + 1).padStart(5, '0')}`,
        date_operation: date(),
        type_operation: entree ? 'Entrée' : 'Sortie',
        libelle_operation: entree ? `Règlement ${nom()}` : `Achat ${choisir(categories).toLowerCase()}`,
        mode_paiement: choisir(modes),
        montant_entree: entree ? montant : 0,
        montant_sortie: entree ? 0 : montant,
        statut: 'Validé',
        observations: choisir(remarques),
      };
    },
  };

  const tables = {};
  for (const [table, fabrique] of Object.entries(fabriques)) {
    tables[table] = Array.from({ length: parTable }, (_, i) => ({ ...meta(), ...fabrique(i) }));
  }
  return {
    app_nom: 'KORVEX Siphonix',
    app_version: '1.0.1',
    identifiant_paquet: 'com.korvex.siphonix',
    structure: { nomOrganisme: 'Plomberie du Fleuve', pays: 'Congo', devise: 'FCFA', signataire: 'Awa Mbemba' },
    comptes: [
      {
        id: 'banc-gest',
        identifiant: 'banc',
        nom_complet: 'Banc Gestionnaire',
        role: 'gestionnaire',
        actif: true,
        sel_hex: '00112233445566778899aabbccddeeff',
        pin_hash_hex: 'a'.repeat(64),
        mot_de_passe_hash_hex: '',
        premier_acces: false,
      },
    ],
    invitations: [],
    tables,
    tombstones: [],
  };
}
