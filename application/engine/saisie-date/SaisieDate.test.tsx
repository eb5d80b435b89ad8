// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { aujourdhui } from '../champs/dates';
import { SaisieDate } from './SaisieDate';

afterEach(cleanup);

function Banc({ depart = '', obligatoire = false }: { depart?: string; obligatoire?: boolean }) {
  const [valeur, setValeur] = useState(depart);
  return (
    <>
      <SaisieDate
        cle="date_operation"
        libelle="Date opération"
        obligatoire={obligatoire}
        valeur={valeur}
        onChange={setValeur}
      />
      <button type="button">Ailleurs</button>
    </>
  );
}

const saisie = () => screen.getByLabelText('Date opération *') as HTMLInputElement;
const erreur = () => screen.queryByTestId('erreur-date-date_operation')?.textContent ?? '';

describe('date input', () => {
  it('masks the digits as they are typed and ignores a ninth one', async () => {
    render(<Banc obligatoire />);
    const vus: string[] = [];
    for (const chiffre of '150520269') {
      await userEvent.type(saisie(), chiffre);
      vus.push(saisie().value);
    }
    expect(vus).toEqual(['1', '15', '15/0', '15/05', '15/05/2', '15/05/20', '15/05/202', '15/05/2026', '15/05/2026']);
    expect(erreur()).toBe('');
  });

  it.each([
    ['32', 'Le jour doit être compris entre 01 et 31.'],
    ['1513', 'Le mois doit être compris entre 01 et 12.'],
    ['31022026', "La date 31/02/2026 n'existe pas dans le calendrier."],
    ['29022028', ''],
  ])('typing %s shows %j at once', async (chiffres, message) => {
    render(<Banc obligatoire />);
    await userEvent.type(saisie(), chiffres);
    expect(erreur()).toBe(message);
    expect(saisie().getAttribute('aria-invalid')).toBe(message ? 'true' : 'false');
  });

  it('turns a pasted ISO date into JJ/MM/AAAA', async () => {
    render(<Banc obligatoire />);
    saisie().focus();
    await userEvent.paste('2026-11-20');
    expect(saisie().value).toBe('20/11/2026');
  });

  it('checks on leaving: required when empty, the full check otherwise', async () => {
    render(<Banc obligatoire />);
    await userEvent.click(saisie());
    await userEvent.click(screen.getByText('Ailleurs'));
    expect(erreur()).toBe('La date est obligatoire (format JJ/MM/AAAA).');
    await userEvent.type(saisie(), '1/5/2026');
    await userEvent.click(screen.getByText('Ailleurs'));
    expect(erreur()).toBe('Format attendu : JJ/MM/AAAA (ex. 20/11/2026).');
  });

  it('selects the day, month or year under the caret on a double click', () => {
    render(<Banc depart="15/05/2026" obligatoire />);
    for (const [curseur, debut, fin] of [
      [1, 0, 2],
      [4, 3, 5],
      [8, 6, 10],
    ]) {
      saisie().setSelectionRange(curseur, curseur);
      fireEvent.doubleClick(saisie());
      expect([saisie().selectionStart, saisie().selectionEnd]).toEqual([debut, fin]);
    }
  });

  it('opens the calendar on the value, moves by ten years and writes the chosen day', async () => {
    render(<Banc depart="29/02/2028" obligatoire />);
    await userEvent.click(screen.getByTestId('calendrier-date_operation'));
    expect(screen.getByRole('dialog', { name: 'Calendrier Date opération *' })).toBeTruthy();
    expect((screen.getByTestId('cal-mois-date_operation') as HTMLSelectElement).value).toBe('1');
    expect(screen.getByRole('button', { name: '29', pressed: true })).toBeTruthy();
    await userEvent.click(screen.getByTestId('cal-decennie-plus-date_operation'));
    await userEvent.click(screen.getByTestId('cal-decennie-plus-date_operation'));
    expect((screen.getByTestId('cal-annee-date_operation') as HTMLSelectElement).value).toBe('2048');
    await userEvent.click(screen.getByTestId('cal-decennie-plus-date_operation'));
    expect((screen.getByTestId('cal-annee-date_operation') as HTMLSelectElement).value).toBe('2050');
    await userEvent.selectOptions(screen.getByTestId('cal-mois-date_operation'), 'Décembre');
    await userEvent.click(screen.getByRole('button', { name: '31' }));
    expect(saisie().value).toBe('31/12/2050');
    expect(screen.queryByTestId('calendrier-popover-date_operation')).toBeNull();
  });

  it('writes today from the panel and clears the error', async () => {
    render(<Banc depart="99" obligatoire />);
    await userEvent.click(screen.getByTestId('calendrier-date_operation'));
    await userEvent.click(screen.getByRole('button', { name: "Aujourd'hui" }));
    expect(saisie().value).toBe(aujourdhui());
    expect(erreur()).toBe('');
  });

  it.each([
    ['Escape', async () => userEvent.keyboard('{Escape}')],
    ['a press outside', async () => userEvent.click(screen.getByText('Ailleurs'))],
    ['the back action', async () => act(() => void window.dispatchEvent(new Event('korvex-back-cal')))],
    ['"Fermer"', async () => userEvent.click(screen.getByRole('button', { name: 'Fermer' }))],
  ])('closes the panel on %s', async (_cas, fermer) => {
    render(<Banc />);
    await userEvent.click(screen.getByTestId('calendrier-date_operation'));
    expect(screen.getByTestId('calendrier-popover-date_operation')).toBeTruthy();
    await fermer();
    expect(screen.queryByTestId('calendrier-popover-date_operation')).toBeNull();
  });
});
