import { describe, expect, it } from 'vitest';
import { MODULES, PRODUIT } from '../engine/definitions';
import type { ModuleDefinition, ProductDefinition } from '../engine/definitions';
import { cartesDemarrage, contenuSujetModule, sujetsAide, texteParagraphe } from './aide';
import { faitsAPropos } from './apropos';
import { EDITEUR } from './editeur';

const BAREMES = MODULES[1];

function etape2(module: ModuleDefinition): string {
  return texteParagraphe(contenuSujetModule(module).etapes[1]);
}

describe('the help topics', () => {
  it('start with "Prise en main", then one topic per module in order, short name else full name', () => {
    const sansNomCourt: ModuleDefinition = { ...BAREMES, nomCourt: undefined };
    expect(sujetsAide([MODULES[0], sansNomCourt])).toEqual([
      { id: 'demarrage', libelle: 'Prise en main' },
      { id: 'module1', libelle: MODULES[0].nomCourt, icone: MODULES[0].icone },
      { id: 'module2', libelle: 'Barèmes tarifs pose sanitaires, tuyauterie et solaire', icone: 'inventaire' },
    ]);
    expect(sujetsAide(MODULES).map((s) => s.id)).toEqual(['demarrage', ...MODULES.map((m) => m.id)]);
    expect(cartesDemarrage().map((c) => [c.titre, texteParagraphe(c.texte)])).toEqual([
      [
        'Travail 100 % hors ligne et données locales',
        "Toutes vos données sont enregistrées directement sur votre appareil. Aucune connexion Internet n'est requise pour saisir, rechercher, filtrer, imprimer ou exporter vos documents PDF et CSV.",
      ],
      [
        'Sauvegardes chiffrées et sécurité',
        'Dans Paramètres, exportez régulièrement une sauvegarde chiffrée AES-256-GCM protégée par votre phrase secrète. Verrouillez votre session en un clic avec le bouton cadenas dans la barre supérieure.',
      ],
    ]);
  });

  it('describe a module from its definition: object, first document, required fields, steps', () => {
    const contenu = contenuSujetModule(BAREMES);
    expect(contenu.titre).toBe('Module : Barèmes tarifs pose sanitaires, tuyauterie et solaire');
    expect(contenu.objet).toEqual([
      { texte: 'Objet géré : ' },
      { texte: 'Tarif plomberie', gras: true },
      { texte: ' · Document associé : ' },
      { texte: 'Barème officiel des tarifs plomberie, sanitaires et chauffe-eau solaire A4', gras: true },
      { texte: '.' },
    ]);
    expect(contenu.etapes.map(texteParagraphe)).toEqual([
      'Touchez le bouton carré « + » en haut à droite de la liste pour ouvrir le formulaire de création.',
      'Renseignez les champs obligatoires : Code barème, Prestation sanitaire / Réseau, Domaine, Coût colle, téflon, joints & aide, Tarif client facturé, Unité facturation, Statut barème.',
      "Cliquez sur Ouvrir sur n'importe quelle ligne pour consulter la fiche complète, modifier, partager sur WhatsApp, afficher l'Aperçu A4, Imprimer ou Exporter en PDF.",
      'Utilisez Fiche vierge pour imprimer un relevé papier à remplir sur le terrain puis reporter sans doublon, ou CSV pour exporter / importer vos tableaux.',
    ]);
    expect(contenu.etapes[2].filter((s) => s.gras).map((s) => s.texte)).toEqual([
      'Ouvrir',
      'Aperçu A4',
      'Imprimer',
      'Exporter en PDF',
    ]);
    expect(contenu.boutonOuvrir).toBe('Ouvrir Barèmes tarifs pose sanitaires, tuyauterie et solaire');
  });

  it('follows a changed definition: fields made optional, a new required field, no document', () => {
    const [code, designation, , ...reste] = BAREMES.champs;
    const modifie: ModuleDefinition = {
      ...BAREMES,
      objetCentral: 'Forfait',
      documents: [],
      champs: [
        { ...code, obligatoire: false },
        designation,
        { cle: 'garantie', libelle: 'Garantie (mois)', type: 'entier', obligatoire: true },
        ...reste.map((c) => ({ ...c, obligatoire: false })),
      ],
    };
    expect(etape2(modifie)).toBe(
      'Renseignez les champs obligatoires : Prestation sanitaire / Réseau, Garantie (mois).',
    );
    expect(texteParagraphe(contenuSujetModule(modifie).objet)).toBe(
      'Objet géré : Forfait · Document associé : Document A4.',
    );

    const aucunObligatoire: ModuleDefinition = {
      ...BAREMES,
      champs: BAREMES.champs.map((c) => ({ ...c, obligatoire: false })),
    };
    expect(etape2(aucunObligatoire)).toBe(
      'Renseignez les champs obligatoires : Code barème, Prestation sanitaire / Réseau, Domaine, Coût colle, téflon, joints & aide.',
    );
  });
});

describe('the about facts', () => {
  it('come from the product definition and the publisher', () => {
    expect(faitsAPropos()).toEqual({
      titre: 'À propos — KORVEX Siphonix',
      ligneVersion: 'Version publique 1.0.1',
      finalite: PRODUIT.finalite,
      altIcone: 'Logo HDR KORVEX Siphonix',
      lignes: [
        { libelle: 'Version publique :', valeur: '1.0.1' },
        { libelle: 'Assistance officielle KORVEX (WhatsApp) :', valeur: EDITEUR.numeroSupport },
        { libelle: 'Portail officiel :', valeur: EDITEUR.adresseWeb },
      ],
    });
    const autre: ProductDefinition = { ...PRODUIT, nom: 'Autre', version: '2.0.0' };
    expect([faitsAPropos(autre).titre, faitsAPropos(autre).lignes[0].valeur]).toEqual(['À propos — Autre', '2.0.0']);
  });
});
