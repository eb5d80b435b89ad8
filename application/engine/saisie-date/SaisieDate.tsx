import { useEffect, useId, useRef, useState } from 'react';
import type { KeyboardEvent as ReactKeyboardEvent, PointerEvent as ReactPointerEvent } from 'react';
import { aujourdhui, isoVersAffichage, masquerDate, verifierDate, verifierDateSaisie } from '../champs/dates';
import {
  anneesCalendrier,
  avancerDecennie,
  grilleMois,
  JOURS_SEMAINE,
  moisAOuvrir,
  NOMS_MOIS,
  reculerDecennie,
  texteJour,
  type MoisAffiche,
} from './calendrier';
import { estDoubleTape, segmentSousCurseur } from './segments';
import { ecouterRetourCalendrier } from '../../interface/evenements-retour';
import './saisie-date.css';

/** The panel's width, as in the style sheet. */
const LARGEUR_PANNEAU_PX = 336;

export interface ProprietesSaisieDate {
  /** The field key: it names the test ids of the input and its panel. */
  cle: string;
  /** The short label of the field. */
  libelle: string;
  obligatoire?: boolean;
  valeur: string;
  onChange: (texte: string) => void;
  /** An error found elsewhere (the form's validation), shown when the input has none of its own. */
  erreur?: string;
  id?: string;
}

/** The message of the full check, or nothing when the text is empty (unless required) or valid. */
function messageEnQuittant(texte: string, obligatoire: boolean): string {
  const resultat = texte.trim() === '' ? verifierDateSaisie(texte, obligatoire) : verifierDate(texte);
  return resultat.valide ? '' : resultat.message;
}

function isoJour(affiche: MoisAffiche, jour: number): string {
  return `${affiche.annee}-${String(affiche.mois + 1).padStart(2, '0')}-${String(jour).padStart(2, '0')}`;
}

function isoSiValide(texte: string): string | null {
  const resultat = verifierDate(texte);
  return resultat.valide ? (resultat.iso ?? null) : null;
}

/** Masked JJ/MM/AAAA entry with live checks, segment selection and a calendar panel. */
export function SaisieDate({ cle, libelle, obligatoire = false, valeur, onChange, erreur, id }: ProprietesSaisieDate) {
  const label = obligatoire ? `${libelle} *` : libelle;
  const idAuto = useId();
  const idSaisie = id ?? `saisie-date-${idAuto}`;
  const racine = useRef<HTMLDivElement>(null);
  const saisie = useRef<HTMLInputElement>(null);
  const selecteurSysteme = useRef<HTMLInputElement>(null);
  const derniereTape = useRef<number | null>(null);
  const [erreurLocale, setErreurLocale] = useState('');
  const [affiche, setAffiche] = useState<MoisAffiche | null>(null);
  // The panel opens towards the side where it fits.
  const [versLaGauche, setVersLaGauche] = useState(false);
  const ouvert = affiche !== null;
  const erreurMontree = erreurLocale || erreur || '';

  useEffect(() => {
    if (!ouvert) return;
    const fermer = () => setAffiche(null);
    const surPression = (e: PointerEvent) => {
      if (racine.current && !racine.current.contains(e.target as Node)) fermer();
    };
    const surTouche = (e: KeyboardEvent) => {
      if (e.key === 'Escape' && !e.defaultPrevented) {
        e.preventDefault();
        fermer();
      }
    };
    document.addEventListener('pointerdown', surPression);
    document.addEventListener('keydown', surTouche);
    const arreterRetour = ecouterRetourCalendrier(fermer);
    return () => {
      document.removeEventListener('pointerdown', surPression);
      document.removeEventListener('keydown', surTouche);
      arreterRetour();
    };
  }, [ouvert]);

  const ecrire = (texte: string, message: string) => {
    onChange(texte);
    setErreurLocale(message);
  };

  const surChangement = (brut: string) => {
    const texte = masquerDate(brut);
    const resultat = verifierDateSaisie(texte, obligatoire);
    ecrire(texte, resultat.valide ? '' : resultat.message);
  };

  const choisir = (texte: string) => {
    const resultat = verifierDate(texte);
    ecrire(texte, resultat.valide ? '' : resultat.message);
    setAffiche(null);
  };

  const selectionnerSegment = () => {
    const champ = saisie.current;
    if (!champ) return;
    const { debut, fin } = segmentSousCurseur(champ.selectionStart ?? 0);
    champ.setSelectionRange(debut, Math.min(fin, champ.value.length));
  };

  const surTape = (e: ReactPointerEvent<HTMLInputElement>) => {
    if (e.pointerType === 'mouse') return;
    const maintenant = e.timeStamp;
    if (estDoubleTape(derniereTape.current, maintenant)) {
      derniereTape.current = null;
      // The caret lands after the tap itself: select on the next frame.
      requestAnimationFrame(selectionnerSegment);
    } else {
      derniereTape.current = maintenant;
    }
  };

  const surToucheRacine = (e: ReactKeyboardEvent<HTMLDivElement>) => {
    if (e.key === 'Escape' && ouvert) {
      e.preventDefault();
      e.stopPropagation();
      setAffiche(null);
    }
  };

  const basculerPanneau = () => {
    const gauche = racine.current?.getBoundingClientRect().left ?? 0;
    setVersLaGauche(gauche + LARGEUR_PANNEAU_PX > window.innerWidth);
    setAffiche(ouvert ? null : moisAOuvrir(isoSiValide(valeur), new Date()));
  };

  const ouvrirSelecteurSysteme = () => {
    const champ = selecteurSysteme.current;
    if (!champ) return;
    const iso = isoSiValide(valeur);
    champ.value = iso ?? '';
    try {
      champ.showPicker();
    } catch {
      champ.focus();
      champ.click();
    }
  };

  const isoActif = isoSiValide(valeur);

  return (
    <div className="korvex-saisie-date" data-testid={`champ-${cle}`} ref={racine} onKeyDown={surToucheRacine}>
      <div className="korvex-saisie-date-boite">
        <input
          ref={saisie}
          id={idSaisie}
          type="text"
          inputMode="numeric"
          maxLength={10}
          autoComplete="off"
          placeholder="JJ/MM/AAAA"
          aria-label={label}
          aria-invalid={erreurMontree !== ''}
          aria-describedby={erreurMontree ? `${idSaisie}-erreur` : undefined}
          value={valeur}
          onChange={(e) => surChangement(e.target.value)}
          onBlur={(e) => {
            if (racine.current?.contains(e.relatedTarget as Node | null)) return;
            setErreurLocale(messageEnQuittant(valeur, obligatoire));
          }}
          onDoubleClick={selectionnerSegment}
          onPointerUp={surTape}
        />
        <button
          type="button"
          className="korvex-saisie-date-bouton"
          data-testid={`calendrier-${cle}`}
          title="Choisir dans le calendrier (sélection directe année / décennie)"
          aria-label={`Ouvrir le calendrier pour ${label}`}
          aria-expanded={ouvert}
          onClick={basculerPanneau}
        >
          <svg viewBox="0 0 24 24" aria-hidden="true" focusable="false">
            <rect x="3.5" y="5" width="17" height="15" rx="2" />
            <path d="M3.5 10h17M8 3v4M16 3v4" />
          </svg>
        </button>
      </div>
      <input
        ref={selecteurSysteme}
        type="date"
        className="korvex-saisie-date-systeme"
        data-testid={`datepicker-${cle}`}
        tabIndex={-1}
        aria-hidden="true"
        onChange={(e) => {
          const iso = e.target.value;
          if (iso) choisir(isoVersAffichage(iso));
        }}
      />
      {affiche && (
        <div
          className={versLaGauche ? 'korvex-calendrier-panneau korvex-vers-la-gauche' : 'korvex-calendrier-panneau'}
          role="dialog"
          aria-label={`Calendrier ${label}`}
          data-testid={`calendrier-popover-${cle}`}
        >
          <div className="korvex-calendrier-entete">
            <button
              type="button"
              data-testid={`cal-decennie-moins-${cle}`}
              title="Reculer de 10 ans"
              onClick={() => setAffiche(reculerDecennie(affiche))}
            >
              -10a
            </button>
            <select
              aria-label="Mois"
              data-testid={`cal-mois-${cle}`}
              value={affiche.mois}
              onChange={(e) => setAffiche({ ...affiche, mois: Number(e.target.value) })}
            >
              {NOMS_MOIS.map((nom, i) => (
                <option key={nom} value={i}>
                  {nom}
                </option>
              ))}
            </select>
            <select
              aria-label="Année"
              data-testid={`cal-annee-${cle}`}
              value={affiche.annee}
              onChange={(e) => setAffiche({ ...affiche, annee: Number(e.target.value) })}
            >
              {anneesCalendrier().map((a) => (
                <option key={a} value={a}>
                  {a}
                </option>
              ))}
            </select>
            <button
              type="button"
              data-testid={`cal-decennie-plus-${cle}`}
              title="Avancer de 10 ans"
              onClick={() => setAffiche(avancerDecennie(affiche))}
            >
              +10a
            </button>
          </div>
          <div className="korvex-calendrier-grille" role="grid">
            {JOURS_SEMAINE.map((j) => (
              <span key={j} className="korvex-calendrier-jour-semaine" role="columnheader">
                {j}
              </span>
            ))}
            {grilleMois(affiche).map((jour, i) =>
              jour === null ? (
                <span key={`vide-${i}`} className="korvex-calendrier-vide" />
              ) : (
                <button
                  key={jour}
                  type="button"
                  className={
                    isoActif === isoJour(affiche, jour)
                      ? 'korvex-calendrier-jour korvex-actif'
                      : 'korvex-calendrier-jour'
                  }
                  aria-pressed={isoActif === isoJour(affiche, jour)}
                  onClick={() => choisir(texteJour(affiche, jour))}
                >
                  {jour}
                </button>
              ),
            )}
          </div>
          <div className="korvex-calendrier-pied">
            <button
              type="button"
              onClick={() => {
                ecrire(aujourdhui(), '');
                setAffiche(null);
              }}
            >
              Aujourd'hui
            </button>
            <button type="button" title="Sélecteur système" onClick={ouvrirSelecteurSysteme}>
              Système
            </button>
            <button type="button" onClick={() => setAffiche(null)}>
              Fermer
            </button>
          </div>
        </div>
      )}
      {erreurMontree && (
        <p className="korvex-saisie-date-erreur" id={`${idSaisie}-erreur`} data-testid={`erreur-date-${cle}`}>
          {erreurMontree}
        </p>
      )}
    </div>
  );
}
