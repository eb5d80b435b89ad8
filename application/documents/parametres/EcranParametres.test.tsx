// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { appliquerAffichage, lireAffichage } from '../../interface/affichage-formulaire';
import type { ClasseEcran } from '../../interface/classe-ecran';
import type { BaseKorvex } from '../../engine/stockage/base';
import { ouvrirBaseEssai } from '../../engine/stockage/essai-base';
import { lireJournal } from '../../engine/stockage/journal';
import { chargerParametres, PARAMETRES_DEFAUT, type OrganisationSettings } from '../parametres-organisation';
import { EcranParametres } from './EcranParametres';
import { operationsParametres } from './operations';
import type { GenreOrientation, OrientationDocument, OrientationsMemorisees } from './reglages';

const RECOMMANDEES: OrientationsMemorisees = { fiche: 'portrait', liste: 'landscape', vierge: 'landscape' };
const COMPTE = 'compte-1';

interface Options {
  classe?: ClasseEcran;
  telephone?: boolean;
  structure?: Partial<OrganisationSettings>;
  orientations?: OrientationsMemorisees;
}

let base: BaseKorvex;
let courante: OrganisationSettings;
const surDonneesChangees = vi.fn();
const surParametresEnregistres = vi.fn();
const choisirOrientation = vi.fn();
const reinitialiserOrientations = vi.fn(() => RECOMMANDEES);

beforeEach(async () => {
  base = await ouvrirBaseEssai();
  localStorage.clear();
  vi.clearAllMocks();
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

// The shell's part: it holds the current settings and hands the screen its store and preferences.
function Banc({ classe = 'bureau', telephone = false, structure = {}, orientations = RECOMMANDEES }: Options) {
  const [actuelle, setActuelle] = useState<OrganisationSettings>({ ...PARAMETRES_DEFAUT, niveaux: [], ...structure });
  courante = actuelle;
  return (
    <EcranParametres
      structure={actuelle}
      surStructure={setActuelle}
      operations={operationsParametres(base, 'Chef')}
      surParametresEnregistres={surParametresEnregistres}
      surDonneesChangees={surDonneesChangees}
      classeEcran={classe}
      telephone={telephone}
      affichage={lireAffichage(telephone, COMPTE)}
      appliquerAffichage={(v) => appliquerAffichage(v, telephone, COMPTE)}
      orientations={orientations}
      choisirOrientation={(genre, o) => {
        choisirOrientation(genre, o);
        return { ...orientations, [genre]: o };
      }}
      reinitialiserOrientations={reinitialiserOrientations}
      selecteurOrientation={(genre, prefixe, valeur, surChoix) => (
        <span data-testid={`${prefixe}-selecteur`}>
          {(['portrait', 'landscape'] as const).map((o) => (
            <button
              key={o}
              type="button"
              data-testid={`${prefixe}-${o}`}
              aria-pressed={valeur === o}
              onClick={() => surChoix(o)}
            >
              {genre} {o}
            </button>
          ))}
        </span>
      )}
      sauvegardes={<button type="button">Exporter sauvegarde AES-256-GCM</button>}
    />
  );
}

async function message(texte: string) {
  await waitFor(() => expect(screen.getByTestId('message-parametres').querySelector('p')?.textContent).toBe(texte));
}

function image(octets: number[], type = 'image/png'): File {
  return new File([new Uint8Array(octets)], 'visuel', { type });
}

function choisirFichier(testId: string, fichier: Blob) {
  fireEvent.change(screen.getByTestId(testId), { target: { files: [fichier] } });
}

describe('identity', () => {
  it('applies a country at once, replacing typed mentions, and stores only on save', async () => {
    render(<Banc />);
    fireEvent.change(screen.getByLabelText('Mentions en-tête A4'), { target: { value: 'Agrément 2024' } });
    fireEvent.change(screen.getByLabelText('Pays & devise'), { target: { value: 'SN' } });
    expect(courante).toMatchObject({ paysCode: 'SN', devise: 'FCFA', mentionsDroite: 'Sénégal\nDevise : FCFA (XOF)' });
    expect((screen.getByLabelText('Mentions en-tête A4') as HTMLTextAreaElement).value).toBe(
      'Sénégal\nDevise : FCFA (XOF)',
    );
    expect(await base.parametres.get('structure')).toBeUndefined();

    fireEvent.change(screen.getByLabelText('Pays & devise'), { target: { value: 'CD' } });
    expect(courante.devise).toBe('CDF');
    fireEvent.click(screen.getByTestId('btn-sauver-structure'));
    await message('Identité et préférences documentaires enregistrées.');
    expect(await chargerParametres(base)).toMatchObject({ paysCode: 'CD', devise: 'CDF' });
  });

  it('saves an empty organisation name empty, with its journal line', async () => {
    render(<Banc structure={{ nomOrganisme: 'Plomberie du Fleuve' }} />);
    fireEvent.change(screen.getByTestId('param-nom-org'), { target: { value: '' } });
    fireEvent.change(screen.getByLabelText('Signataire'), { target: { value: 'Awa Diop' } });
    fireEvent.click(screen.getByText("Enregistrer l'identité"));
    await message('Identité et préférences documentaires enregistrées.');
    expect(await chargerParametres(base)).toMatchObject({ nomOrganisme: '', signataireNom: 'Awa Diop' });
    expect((await lireJournal(base)).map((l) => [l.utilisateur, l.action, l.cible, l.details])).toEqual([
      ['Chef', 'MAJ_PARAMETRES', 'structure', ''],
    ]);
    expect(surParametresEnregistres).toHaveBeenCalledWith(expect.objectContaining({ nomOrganisme: '' }));
  });

  it('shows the country of an unknown stored code as République du Congo', () => {
    render(<Banc structure={{ paysCode: 'ZZ' }} />);
    expect((screen.getByLabelText('Pays & devise') as HTMLSelectElement).value).toBe('CG');
    expect(screen.getByRole('option', { name: 'Sénégal (+221 — FCFA)' })).toBeTruthy();
  });
});

describe('visuals', () => {
  it.each([
    ['logo', 'logoDataUrl', 'afficherLogo', 'Aperçu logo', '80px', 'Afficher mon logo sur les PDF'],
    ['signature', 'signatureDataUrl', 'apposerSignature', 'Aperçu signature', '80px', 'Apposer ma signature'],
    ['cachet', 'cachetDataUrl', 'apposerCachet', 'Aperçu cachet', '44px', 'Apposer mon cachet'],
  ] as const)(
    'imports the %s with its flag on, over the identity as shown',
    async (nom, membre, drapeau, alt, largeur, caseTexte) => {
      render(<Banc />);
      const champ = screen.getByLabelText(
        `Importer ${nom === 'logo' ? 'mon logo' : nom === 'signature' ? 'ma signature' : 'mon cachet'}`,
      );
      expect(champ.getAttribute('accept')).toBe('image/png,image/jpeg,image/webp');
      fireEvent.change(screen.getByTestId('param-nom-org'), { target: { value: 'Siphon & Fils' } });
      choisirFichier(`param-import-${nom}`, image([137, 80, 78, 71]));
      await message('Visuel importé et activé pour vos documents A4.');

      const stocke = await chargerParametres(base);
      expect(stocke).toMatchObject({
        nomOrganisme: 'Siphon & Fils',
        [membre]: 'data:image/png;base64,iVBORw==',
        [drapeau]: true,
      });
      expect(courante).toMatchObject({ [membre]: stocke[membre], [drapeau]: true });
      const apercu = screen.getByAltText(alt) as HTMLImageElement;
      expect([apercu.src, apercu.style.height, apercu.style.maxWidth]).toEqual([stocke[membre], '34px', largeur]);
      expect((screen.getByLabelText(caseTexte) as HTMLInputElement).checked).toBe(true);
    },
  );

  it('changes nothing when the file cannot be read', async () => {
    render(<Banc />);
    // What the reader does with a file removed or locked since it was picked.
    vi.spyOn(FileReader.prototype, 'readAsDataURL').mockImplementationOnce(function (this: FileReader) {
      this.dispatchEvent(new ProgressEvent('error'));
    });
    choisirFichier('param-import-signature', image([1, 2, 3]));
    await message('Impossible de charger ce fichier image.');
    expect(await base.parametres.get('structure')).toBeUndefined();
    expect(courante).toEqual(PARAMETRES_DEFAUT);
    expect(screen.queryByAltText('Aperçu signature')).toBeNull();
    expect(surParametresEnregistres).not.toHaveBeenCalled();
  });

  it('goes back to hand signing: signature and stamp hidden, never deleted', async () => {
    const images = { signatureDataUrl: 'data:image/png;base64,AA', cachetDataUrl: 'data:image/png;base64,BB' };
    render(<Banc structure={{ ...images, afficherLogo: true, apposerSignature: true, apposerCachet: true }} />);
    fireEvent.click(screen.getByText('Retour au manuscrit'));
    await message('Retour au manuscrit activé : vos documents laissent un espace libre pour signature manuelle.');
    expect(await chargerParametres(base)).toMatchObject({
      ...images,
      afficherLogo: true,
      apposerSignature: false,
      apposerCachet: false,
    });
    expect(screen.getByAltText('Aperçu signature')).toBeTruthy();
    expect((screen.getByLabelText('Apposer mon cachet') as HTMLInputElement).checked).toBe(false);
  });

  it('stores a ticked box at once, even with no image imported', async () => {
    render(<Banc />);
    fireEvent.click(screen.getByLabelText('Apposer ma signature'));
    await message('Identité et préférences documentaires enregistrées.');
    const stocke = await chargerParametres(base);
    expect(stocke.apposerSignature).toBe(true);
    expect(stocke).not.toHaveProperty('signatureDataUrl');
    expect(screen.queryByAltText('Aperçu signature')).toBeNull();
  });
});

describe('orientation', () => {
  it.each([
    ['fiche', 'landscape', 'Orientation des fiches individuelles enregistrée : Paysage.'],
    ['liste', 'portrait', 'Orientation des états récapitulatifs enregistrée : Portrait.'],
    ['vierge', 'portrait', 'Orientation des fiches vierges enregistrée : Portrait.'],
  ] as [GenreOrientation, OrientationDocument, string][])(
    'remembers the %s orientation %s and says so',
    async (genre, orientation, texte) => {
      render(<Banc />);
      const bloc = screen.getByTestId('bloc-orientation-parametres');
      fireEvent.click(within(bloc).getByTestId(`param-orientation-${genre}-${orientation}`));
      await message(texte);
      expect(choisirOrientation).toHaveBeenCalledWith(genre, orientation);
      expect(screen.getByTestId(`param-orientation-${genre}-${orientation}`).getAttribute('aria-pressed')).toBe('true');
    },
  );

  it('restores the recommendations', async () => {
    render(<Banc orientations={{ fiche: 'landscape', liste: 'portrait', vierge: 'portrait' }} />);
    expect(screen.getByTestId('param-orientation-fiche-landscape').getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(screen.getByTestId('btn-reset-orientation'));
    await message('Orientations recommandées rétablies (Portrait pour fiches, Paysage pour états et fiches vierges).');
    expect(reinitialiserOrientations).toHaveBeenCalledOnce();
    for (const [genre, o] of Object.entries(RECOMMANDEES))
      expect(screen.getByTestId(`param-orientation-${genre}-${o}`).getAttribute('aria-pressed')).toBe('true');
  });
});

describe('form display', () => {
  it.each([
    {
      telephone: false,
      cle: 'korvex-form-affichage',
      unite: 'px',
      defauts: [44, 8],
      apercu: 'Saisie confortable 16 px — hauteur et espacement appliqués',
      retablir: 'Rétablir les valeurs par défaut',
    },
    {
      telephone: true,
      cle: 'korvex-form-affichage-android',
      unite: 'dp',
      defauts: [40, 2],
      apercu: 'Saisie 40 dp / 2 dp — compacte et confortable',
      retablir: 'Rétablir par défaut (40 dp / 2 dp)',
    },
  ])(
    'counts in $unite, keeps within the limits and restores $defauts',
    ({ telephone, cle, unite, defauts, apercu, retablir }) => {
      render(<Banc telephone={telephone} classe={telephone ? 'telephone' : 'bureau'} />);
      const hauteur = screen.getByTestId('slider-hauteur-champs') as HTMLInputElement;
      const ecart = screen.getByTestId('slider-espacement-libelle') as HTMLInputElement;
      expect([hauteur.min, hauteur.max, ecart.min, ecart.max]).toEqual(['40', '56', '2', '16']);
      expect(screen.getByLabelText(`Hauteur (${defauts[0]} ${unite})`)).toBe(hauteur);
      expect(screen.getByLabelText(`Écart libellé (${defauts[1]} ${unite})`)).toBe(ecart);
      const carte = screen.getByTestId('apercu-reglages-form');
      expect(within(carte).getByText('Aperçu immédiat (mémorisé pour votre compte)')).toBeTruthy();
      expect((within(carte).getByLabelText('Exemple de libellé') as HTMLInputElement).value).toBe(apercu);

      fireEvent.change(hauteur, { target: { value: '70' } });
      fireEvent.change(ecart, { target: { value: '12' } });
      expect(screen.getByLabelText(`Hauteur (56 ${unite})`)).toBe(hauteur);
      expect(screen.getByLabelText(`Écart libellé (12 ${unite})`)).toBe(ecart);
      expect(document.documentElement.style.getPropertyValue('--korvex-field-height')).toBe('56px');
      for (const c of [cle, `${cle}-${COMPTE}`])
        expect(JSON.parse(localStorage.getItem(c) as string)).toEqual({
          hauteurChampPx: 56,
          espacementLibellePx: 12,
          personnaliseParUtilisateur: true,
          versionSchema: 2,
        });

      fireEvent.click(screen.getByTestId('btn-reset-reglages-form'));
      expect(screen.getByTestId('btn-reset-reglages-form').textContent).toBe(retablir);
      expect(screen.getByLabelText(`Hauteur (${defauts[0]} ${unite})`)).toBe(hauteur);
      expect(JSON.parse(localStorage.getItem(cle) as string)).toMatchObject({
        hauteurChampPx: defauts[0],
        espacementLibellePx: defauts[1],
        personnaliseParUtilisateur: false,
      });
    },
  );
});

describe('examples', () => {
  it('reports the counts created and deleted, and lets the shell recount', async () => {
    render(<Banc />);
    for (const [bouton, texte] of [
      ['btn-generer-exemples', '15 exemples créés.'],
      ['btn-generer-exemples', '0 exemples créés.'],
      ['btn-effacer-exemples', '15 exemples supprimés (vos fiches réelles sont préservées).'],
      ['btn-effacer-exemples', '0 exemples supprimés (vos fiches réelles sont préservées).'],
    ]) {
      fireEvent.click(screen.getByTestId(bouton));
      await message(texte);
      await waitFor(() => expect((screen.getByTestId(bouton) as HTMLButtonElement).disabled).toBe(false));
    }
    expect(surDonneesChangees).toHaveBeenCalledTimes(4);
    expect((await lireJournal(base)).map((l) => [l.action, l.details])).toEqual([
      ['GENERATION_EXEMPLES', 'nb=15'],
      ['GENERATION_EXEMPLES', 'nb=0'],
      ['EFFACEMENT_EXEMPLES', 'nb=15'],
      ['EFFACEMENT_EXEMPLES', 'nb=0'],
    ]);
  });
});

describe('frame', () => {
  it('links the four sections on phones only, and closes the message', async () => {
    const defiler = vi.fn();
    Element.prototype.scrollIntoView = defiler;
    const { unmount } = render(<Banc classe="telephone" telephone />);
    const rubriques = screen.getByRole('navigation', { name: 'Rubriques des paramètres' });
    expect(
      within(rubriques)
        .getAllByRole('button')
        .map((b) => b.textContent),
    ).toEqual(['Identité', 'Visuels A4', 'Orientation', 'Affichage']);
    fireEvent.click(within(rubriques).getByText('Orientation'));
    expect(defiler.mock.contexts[0]).toBe(screen.getByTestId('bloc-orientation-parametres'));
    expect(screen.getByText('Exporter sauvegarde AES-256-GCM')).toBeTruthy();

    fireEvent.click(screen.getByTestId('btn-reset-orientation'));
    const bandeau = screen.getByTestId('message-parametres');
    act(() => within(bandeau).getByText('Fermer').click());
    expect(screen.queryByTestId('message-parametres')).toBeNull();
    unmount();

    for (const classe of ['tablette', 'bureau'] as const) {
      render(<Banc classe={classe} />);
      expect(screen.queryByRole('navigation', { name: 'Rubriques des paramètres' })).toBeNull();
      cleanup();
    }
  });
});
